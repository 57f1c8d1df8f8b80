#pragma once

#include "postgrescluster.h"

#include <QDir>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <signal.h>

#include <memory>

// The quenzar-scores program of this build (its folder comes from QUENZAR_BUILD_DIR).
inline QString serverProgram()
{
    return QDir(qEnvironmentVariable("QUENZAR_BUILD_DIR")).filePath(QStringLiteral("quenzar-scores"));
}

// One running quenzar-scores on 127.0.0.1 and an ephemeral port, ended with
// SIGTERM when it goes out of scope.
class ScoresServer
{
public:
    static constexpr int StartMs = 15000;

    bool start(const QStringList &extraArguments)
    {
        m_process.setProgram(serverProgram());
        m_process.setArguments(QStringList{"--port", "0", "--bind", "127.0.0.1"} + extraArguments);
        m_process.start();
        if (!m_process.waitForStarted(StartMs))
            return false;
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(StartMs))
                return false;
        }
        const QByteArray line = m_process.readLine().trimmed();
        const QRegularExpressionMatch match =
            QRegularExpression("^listening on 127\\.0\\.0\\.1:(\\d+)$").match(QString::fromLatin1(line));
        m_port = match.hasMatch() ? match.captured(1).toUShort() : 0;
        return m_port != 0;
    }

    // Sends a signal and returns the exit code, or -1 when the server did not end.
    int stop(int signalNumber = SIGTERM)
    {
        if (m_process.state() == QProcess::NotRunning)
            return m_process.exitCode();
        ::kill(pid_t(m_process.processId()), signalNumber);
        if (!m_process.waitForFinished(StartMs)) {
            m_process.kill();
            m_process.waitForFinished();
            return -1;
        }
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }

    ~ScoresServer() { stop(); }

    quint16 port() const { return m_port; }
    QProcess &process() { return m_process; }

private:
    QProcess m_process;
    quint16 m_port = 0;
};

// The databases a test's servers run on: SQLite files, or with
// QUENZAR_SCORES_ENGINE=postgresql databases of a throwaway PostgreSQL cluster.
class ScoresDatabases
{
public:
    // Starts the cluster when the tests run on PostgreSQL; false with the reason in `why` when it cannot.
    bool start(QString *why)
    {
        if (qEnvironmentVariable("QUENZAR_SCORES_ENGINE") != QLatin1String("postgresql"))
            return true;
        m_cluster = std::make_unique<PostgresCluster>();
        return m_cluster->start(why);
    }

    // Forgets the names of the last test: the next test's databases are fresh.
    void clear() { m_made.clear(); }

    // The --db value of a database a test names: a file in `folder`, or a
    // fresh PostgreSQL database the first time a test asks for the name.
    QString database(const QString &name, const QTemporaryDir &folder)
    {
        if (!m_cluster)
            return folder.filePath(name + ".sqlite");
        if (!m_made.contains(name)) {
            const QString made = m_cluster->createDatabase(QString("scores%1").arg(++m_count));
            if (made.isEmpty())
                qWarning("createdb failed for %s", qPrintable(name));
            m_made.insert(name, made);
        }
        return m_made.value(name);
    }

private:
    std::unique_ptr<PostgresCluster> m_cluster;
    QHash<QString, QString> m_made;
    int m_count = 0;
};
