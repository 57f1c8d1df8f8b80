#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QWidget;

// One running game per user and instance name (QUENZAR_INSTANCE). The first
// copy holds a lock file in the runtime folder, which also tells other
// programs that the game is running, and listens for later copies; a later
// copy asks it to come to the front and then ends.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    /** A guard for the given instance name (empty for the ordinary game). */
    explicit SingleInstance(const QString &instance, QObject *parent = nullptr);
    ~SingleInstance() override;

    /** Takes the game for this process; false when another copy runs, which has then been asked to show itself. */
    bool claim();
    /** The window a later copy brings forward. */
    void setWindow(QWidget *window) { m_window = window; }
    /** The name later copies call this one by. */
    QString serverName() const { return m_serverName; }

signals:
    /** A later copy was started and asked this one to show itself. */
    void activationRequested();

private:
    void raiseWindow();

    QString m_serverName;
    QLockFile m_lock;
    QLocalServer *m_server = nullptr;
    QWidget *m_window = nullptr;
};
