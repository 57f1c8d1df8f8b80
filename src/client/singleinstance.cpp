/*
 * Keeps one game per user and instance name. The first copy holds a lock file and listens on a
 * local socket of the same name. A later copy that cannot take the lock sends "raise" to that
 * socket and gives up. The name includes the user id, so different users never collide.
 */
#include "singleinstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QWidget>

#include <unistd.h>

namespace {

constexpr int AskTimeout = 2000;

QString instanceName(const QString &instance)
{
    QString name = QString("quenzar-%1").arg(::getuid());
    if (!instance.isEmpty())
        name += "-" + instance;
    return name;
}

QString lockPath(const QString &name)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    // Created in case the folder does not exist yet, since the lock file is written there.
    QDir().mkpath(folder);
    return folder + "/" + name + ".lock";
}

} // namespace

SingleInstance::SingleInstance(const QString &instance, QObject *parent)
    : QObject(parent), m_serverName(instanceName(instance)), m_lock(lockPath(m_serverName))
{
    // The game may run for days: only a lock whose process is gone is stale.
    m_lock.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::claim()
{
    // Timeout 0 means a single attempt, with no waiting for the holder to let go.
    if (!m_lock.tryLock(0)) {
        QLocalSocket first;
        // Both sides use the abstract namespace, so the socket has no file in the file system.
        first.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
        first.connectToServer(m_serverName);
        // If the first copy cannot be reached within two seconds, this copy still ends without
        // asking.
        if (first.waitForConnected(AskTimeout)) {
            first.write("raise\n");
            first.waitForBytesWritten(AskTimeout);
            first.disconnectFromServer();
        }
        return false;
    }
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::AbstractNamespaceOption);
    m_server->listen(m_serverName);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *later = m_server->nextPendingConnection()) {
            connect(later, &QLocalSocket::disconnected, later, &QObject::deleteLater);
            connect(later, &QLocalSocket::readyRead, this, [this, later] {
                // Any read containing "raise" brings the window forward; other text is ignored.
                if (later->readAll().contains("raise"))
                    raiseWindow();
            });
        }
    });
    return true;
}

void SingleInstance::raiseWindow()
{
    if (m_window) {
        m_window->setWindowState(m_window->windowState() & ~Qt::WindowMinimized);
        m_window->show();
        m_window->raise();
        m_window->activateWindow();
    }
    emit activationRequested();
}
