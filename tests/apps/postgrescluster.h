#pragma once

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <pwd.h>
#include <unistd.h>

#include <memory>

// A throwaway PostgreSQL cluster for one test run: made by initdb in a
// temporary folder, its server listening on a Unix socket in that folder only
// (no TCP at all), stopped and removed at the end. PostgreSQL refuses to run
// as root, so under root (as in CI) it runs as the postgres system user that
// Debian's package creates, in a folder that user owns.
class PostgresCluster
{
public:
    ~PostgresCluster()
    {
        if (m_started)
            runTool("pg_ctl", {"-D", dataFolder(), "-m", "immediate", "-w", "stop"});
    }

    // Makes and starts the cluster; false with the reason in `why` when it cannot.
    bool start(QString *why)
    {
        const QStringList versions = QDir("/usr/lib/postgresql").entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        if (versions.isEmpty()) {
            *why = "PostgreSQL is not installed; scripts/install-deps installs it";
            return false;
        }
        m_bin = "/usr/lib/postgresql/" + versions.last() + "/bin/";
        m_folder = std::make_unique<QTemporaryDir>("/tmp/quenzar-pg-XXXXXX");
        if (!m_folder->isValid()) {
            *why = "no temporary folder";
            return false;
        }
        if (::geteuid() == 0) {
            const passwd *postgres = ::getpwnam("postgres");
            if (!postgres || ::chown(qPrintable(m_folder->path()), postgres->pw_uid, postgres->pw_gid) != 0) {
                *why = "running as root, but there is no postgres user to run the cluster as";
                return false;
            }
            m_asPostgres = true;
        }
        QString output;
        if (!runTool("initdb", {"-D", dataFolder(), "-U", "postgres", "-A", "trust", "-E", "UTF8", "--locale=C",
                                "--no-sync"},
                     &output)) {
            *why = "initdb failed: " + output;
            return false;
        }
        const QString settings = "-c listen_addresses= -k " + m_folder->path() + " -p 5432 -c fsync=off";
        if (!runTool("pg_ctl", {"-D", dataFolder(), "-l", m_folder->filePath("server.log"), "-o", settings, "-w", "start"},
                     &output)) {
            *why = "pg_ctl could not start the server: " + output;
            return false;
        }
        m_started = true;
        return true;
    }

    // Makes a fresh database and returns the address quenzar-scores takes for it.
    QString createDatabase(const QString &name)
    {
        QProcess createdb;
        createdb.start(m_bin + "createdb", {"-h", m_folder->path(), "-p", "5432", "-U", "postgres", name});
        if (!createdb.waitForFinished(60000) || createdb.exitCode() != 0)
            return {};
        return address(name);
    }

    // The address of a database of this cluster, reached over its Unix socket.
    QString address(const QString &name) const
    {
        return "postgresql://postgres@/" + name + "?host=" + m_folder->path() + "&port=5432";
    }

private:
    QString dataFolder() const { return m_folder->filePath("data"); }

    bool runTool(const QString &tool, const QStringList &arguments, QString *output = nullptr)
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.setWorkingDirectory(m_folder->path());
        if (m_asPostgres)
            process.start("runuser", QStringList{"-u", "postgres", "--", m_bin + tool} + arguments);
        else
            process.start(m_bin + tool, arguments);
        const bool finished = process.waitForFinished(120000);
        if (output)
            *output = QString::fromLocal8Bit(process.readAll()).right(2000);
        return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    QString m_bin;
    std::unique_ptr<QTemporaryDir> m_folder;
    bool m_asPostgres = false;
    bool m_started = false;
};
