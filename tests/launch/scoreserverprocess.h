#pragma once

#include <QProcess>
#include <QString>
#include <QTest>

// The game's own web server, quenzar-scores from the build tree, run on
// 127.0.0.1 and a free port for the length of one test.
class ScoreServerProcess {
public:
    ~ScoreServerProcess()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            m_process.waitForFinished(-1);
        }
    }

    // Starts the server with its scores in \a folder, serving \a installer as
    // the lobby installer and \a signature as its signature (none when
    // empty); false when it did not come up.
    bool start(const QString &folder, const QString &installer = QString(), const QString &signature = QString())
    {
        const QString program = qEnvironmentVariable("QUENZAR_BUILD_DIR") + "/quenzar-scores";
        QStringList arguments = {"--port", "0", "--bind", "127.0.0.1", "--db", folder + "/scores.sqlite"};
        if (!installer.isEmpty())
            arguments << "--installer" << installer;
        if (!signature.isEmpty())
            arguments << "--installer-signature" << signature;
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(program, arguments);
        if (!m_process.waitForStarted(-1)) {
            qWarning("%s: %s", qPrintable(program), qPrintable(m_process.errorString()));
            return false;
        }
        // "listening on 127.0.0.1:PORT"
        while (!m_process.canReadLine())
            if (!m_process.waitForReadyRead(-1))
                return false;
        const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
        m_port = line.section(':', -1).toUShort();
        if (!line.startsWith("listening on ") || m_port == 0) {
            qWarning("unexpected first line: %s", qPrintable(line));
            return false;
        }
        return true;
    }

    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
    quint16 port() const { return m_port; }

private:
    QProcess m_process;
    quint16 m_port = 0;
};
