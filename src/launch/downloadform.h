#pragma once

#include "httpget.h"

#include <QFile>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QFrame;
class QLabel;
class QPushButton;

/// "Download The Korv44 Lobby": shown over a solo game, it offers to download
/// and install the lobby, to go on playing solo, or to end the game and open
/// the lobby that is already installed.
class Tdownload : public QWidget {
    Q_OBJECT

public:
    /// Where a download stands; Refused: it arrived, but its signature does
    /// not verify against a trusted key, so it was kept aside and not run.
    enum class State { Idle, Downloading, Aborted, Finished, Refused };

    /// The installer's path on the web server; the saved file takes its last segment as name.
    static constexpr const char *InstallerPath = "/lobby/korvsetup.exe";
    /// Where the lobby is installed on Windows; always looked at first.
    static constexpr const char *WindowsLobbyPath = "C:\\Program Files\\Korv44\\Korv44Lobby.exe";
    /// The lobby's program name, looked for beside the game and then on PATH.
    static constexpr const char *LobbyProgram = "quenzar-lobby";

    /// Builds the window as a tool window over \a mainWindow; when the download
    /// window ends the game (installer or lobby started) it closes \a mainWindow.
    explicit Tdownload(QWidget *mainWindow = nullptr);

    /// Where the current or last download stands.
    State state() const { return m_state; }
    /// The full path the installer is saved to (in the game's files folder).
    QString installerFile() const;
    /// Where an installer whose signature does not verify is kept, never run.
    QString unverifiedFile() const;
    /// Trusts exactly these public keys from now on, in place of the key built
    /// into the game and those of the system's keys file.
    void setTrustedKeys(const QList<QByteArray> &keys);
    /// The lobby program that "Play with Others" would open; empty when none is installed.
    static QString installedLobby();

    QFrame *panel_download;
    QFrame *panel_solo;
    QFrame *panel_lobby;
    QLabel *label_download;
    QLabel *image_lobby;
    QLabel *infolabel;
    QLabel *infolabel3;
    QPushButton *getbutton;
    QPushButton *abortbutton;
    QLabel *label_solo;
    QPushButton *Button1;
    QLabel *label_lobby;
    QPushButton *Button2;
    HttpGet *HttpCli1;
    /// Fetches the installer's detached signature before the installer itself.
    HttpGet *signatureGet;

public slots:
    /// Downloads the installer from the web server and starts it.
    void getbuttonClick();
    /// Stops a running download; the part already received stays on disk.
    void abortbuttonClick();
    /// "Play Solo Game": closes this window; the solo game goes on.
    void Button1Click();
    /// "Play with Others": opens the installed lobby and ends the game, or says how to open it.
    void Button2Click();

signals:
    /// The game should end the way File / Exit ends it.
    void exitRequested();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void HttpCli1HeaderData(const QByteArray &line);
    void HttpCli1DocBegin();
    void HttpCli1DocData(const QByteArray &piece);
    void HttpCli1Finished(bool ok, const QString &error);
    void signatureFinished(bool ok, const QString &error);
    void runinstaller();
    void showmessage(const QString &text);
    bool flushPart(QString *error);
    bool saveInstaller(QString *error);
    QString whyUntrusted();
    void keepUnverified(const QString &why);

    State m_state = State::Idle;
    QFile m_part;
    QString m_writeError;
    QString m_host;
    quint16 m_port = 80;
    QByteArray m_signature;
    QString m_signatureProblem; // why no signature came, empty when one did
    std::optional<QList<QByteArray>> m_trustedKeys;
    bool m_centred = false;
};
