/*
 * Runs the download window: three panels offer to fetch the lobby installer, to keep playing solo,
 * or to open an installed lobby. A download fetches the installer's detached signature first, then
 * the installer into a ".part" file, checks the bytes on disk against trusted keys, and either
 * renames them over the installer and starts it, or sets them aside unrun. getbuttonClick starts
 * signatureGet, signatureFinished always starts HttpCli1, HttpCli1DocData appends each piece to
 * the part, and HttpCli1Finished flushes, checks, saves and resets the buttons. m_state is shared
 * by all of them: Aborted, set by abortbuttonClick, tells a player's stop from a failure.
 */
#include "downloadform.h"

#include "fileslocation.h"
#include "gamesettings.h"
#include "installersignature.h"
#include "programfinder.h"
#include "sharppicture.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <cstdio>
#include <unistd.h>

namespace {

// The picture of the download panel, from the game's resources.
constexpr const char *PicturePath = ":/pictures/download.jpg";
// The picture label's fixed size; the window is set 40 pixels wider than the picture to leave room
// for the panels' frames and margins.
constexpr int PictureWidth = 400;
constexpr int PictureHeight = 150;

// The installer's detached signature sits beside it on the server.
constexpr const char *SignatureSuffix = ".sig";
// A signature is 64 bytes; a server sending more is not sending one.
constexpr qint64 MaxSignatureBytes = 1024;

// The web server's address ("host" or "host:port") from QUENZAR_WEBSERVER,
// else from the settings file's "Webserver", else 127.0.0.1 port 80; the
// same server the high-score lists come from.
void webServer(QString *host, quint16 *port)
{
    *host = QStringLiteral("127.0.0.1");
    *port = 80;
    // The environment variable wins over the settings file; both are trimmed, so text that is only
    // whitespace counts as unset and the default stays.
    QString text = qEnvironmentVariable("QUENZAR_WEBSERVER").trimmed();
    if (text.isEmpty())
        text = readSettings(filesLocation().settingsFile()).settings.webServer.trimmed();
    if (text.isEmpty())
        return;
    // lastIndexOf finds the port separator, and comparing it with indexOf tells one colon from
    // several; "web:8080" has its only colon at 3, so the host is "web" and the port 8080.
    const qsizetype colon = text.lastIndexOf(':');
    // More than one colon and no brackets: a bare IPv6 address without a port.
    if (colon < 0 || text.indexOf(':') != colon) {
        *host = text;
        return;
    }
    // A port that does not parse, is 0 or is above 65535 keeps port 80 but still takes the text
    // before the colon as host: "web:0" gives host "web", port 80.
    bool ok = false;
    const uint value = text.mid(colon + 1).toUInt(&ok);
    *host = text.left(colon);
    if (ok && value > 0 && value <= 65535)
        *port = quint16(value);
}

// Each builder hands ownership to the Qt parent and sets an object name so the widget can be found
// by name.
QFrame *makePanel(QWidget *parent, const char *name)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Raised);
    return panel;
}

QLabel *makeText(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    return label;
}

QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

// Builds the widgets, then their layouts, then the two HTTP clients, then the button wiring; the
// handlers connected here use members that must already exist.
Tdownload::Tdownload(QWidget *mainWindow)
    : QWidget(mainWindow, Qt::Tool)
{
    setObjectName(QStringLiteral("download"));
    setWindowTitle(tr("Download The Korv44 Lobby"));

    panel_download = makePanel(this, "panel_download");
    label_download = makeText(panel_download, "label_download",
        tr("Download The Korv44 Lobby Now to play this  and other exciting games online with other players!"));
    image_lobby = new QLabel(panel_download);
    image_lobby->setObjectName(QStringLiteral("image_lobby"));
    // The image is scaled by the device pixel ratio so it stays sharp on dense screens;
    // KeepAspectRatio fits a picture of another shape inside 400x150, and a missing picture leaves
    // the label blank.
    image_lobby->setFixedSize(PictureWidth, PictureHeight);
    image_lobby->setAlignment(Qt::AlignCenter);
    const QImage image = loadPicture(QString::fromLatin1(PicturePath));
    if (!image.isNull()) {
        const qreal ratio = image.devicePixelRatio();
        QImage fitted = image.scaled(QSize(PictureWidth, PictureHeight) * ratio, Qt::KeepAspectRatio,
                                     Qt::SmoothTransformation);
        fitted.setDevicePixelRatio(ratio);
        image_lobby->setPixmap(QPixmap::fromImage(fitted));
    }
    infolabel = makeText(panel_download, "infolabel", QString());
    infolabel3 = makeText(panel_download, "infolabel3", QString());
    getbutton = makeButton(panel_download, "getbutton", tr("Download And Install The Korv44 Lobby Now"));
    abortbutton = makeButton(panel_download, "abortbutton", tr("Stop Download"));
    // Stop is enabled only while a download runs; getbuttonClick and HttpCli1Finished swap the two
    // buttons.
    abortbutton->setEnabled(false);

    auto *downloadLayout = new QVBoxLayout(panel_download);
    downloadLayout->addWidget(label_download);
    downloadLayout->addWidget(image_lobby, 0, Qt::AlignHCenter);
    downloadLayout->addWidget(infolabel);
    downloadLayout->addWidget(infolabel3);
    auto *downloadButtons = new QHBoxLayout;
    downloadButtons->addWidget(getbutton, 1);
    downloadButtons->addWidget(abortbutton);
    downloadLayout->addLayout(downloadButtons);

    panel_solo = makePanel(this, "panel_solo");
    label_solo = makeText(panel_solo, "label_solo",
        tr("To proceed to the game without the ability to play against others click the button below."));
    Button1 = makeButton(panel_solo, "Button1", tr("Play Solo Game"));
    auto *soloLayout = new QVBoxLayout(panel_solo);
    soloLayout->addWidget(label_solo);
    soloLayout->addWidget(Button1);

    panel_lobby = makePanel(this, "panel_lobby");
    label_lobby = makeText(panel_lobby, "label_lobby",
        tr("If you already have The Korv44 Lobby and you wish to play with others then click the button below to close this game and open The Korv44 Lobby."));
    Button2 = makeButton(panel_lobby, "Button2", tr("Play with Others"));
    auto *lobbyLayout = new QVBoxLayout(panel_lobby);
    lobbyLayout->addWidget(label_lobby);
    lobbyLayout->addWidget(Button2);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(panel_download);
    layout->addWidget(panel_solo);
    layout->addWidget(panel_lobby);
    // With SetFixedSize the window takes its layout's size hint and cannot be resized by the
    // player.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setFixedWidth(PictureWidth + 40);

    HttpCli1 = new HttpGet(this);
    connect(HttpCli1, &HttpGet::headerData, this, &Tdownload::HttpCli1HeaderData);
    connect(HttpCli1, &HttpGet::docBegin, this, &Tdownload::HttpCli1DocBegin);
    connect(HttpCli1, &HttpGet::docData, this, &Tdownload::HttpCli1DocData);
    connect(HttpCli1, &HttpGet::finished, this, &Tdownload::HttpCli1Finished);
    signatureGet = new HttpGet(this);
    // Signature pieces are collected in memory; once they pass MaxSignatureBytes the fetch is
    // aborted so an oversized reply is not held, and signatureFinished rejects any size but
    // SignatureSize anyway.
    connect(signatureGet, &HttpGet::docData, this, [this](const QByteArray &piece) {
        m_signature += piece;
        if (m_signature.size() > MaxSignatureBytes)
            signatureGet->abort();
    });
    connect(signatureGet, &HttpGet::finished, this, &Tdownload::signatureFinished);

    connect(getbutton, &QPushButton::clicked, this, &Tdownload::getbuttonClick);
    connect(abortbutton, &QPushButton::clicked, this, &Tdownload::abortbuttonClick);
    connect(Button1, &QPushButton::clicked, this, &Tdownload::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tdownload::Button2Click);
    // Without a main window, exitRequested is emitted to no one from here.
    if (mainWindow)
        connect(this, &Tdownload::exitRequested, mainWindow, &QWidget::close);
}

QString Tdownload::installerFile() const
{
    // The installer is data, kept with the tally: QUENZAR_HOME, the game's
    // folder when writable, else the per-user data folder.
    const QString path = QString::fromLatin1(InstallerPath);
    // Only the last segment of InstallerPath is kept as the file name, placed in tallyFolder:
    // "/lobby/korvsetup.exe" gives "korvsetup.exe".
    return QDir(filesLocation().tallyFolder).filePath(path.mid(path.lastIndexOf('/') + 1));
}

QString Tdownload::unverifiedFile() const
{
    // A name apart from the installer's, so whatever starts installerFile never picks up an
    // unverified download.
    return installerFile() + QStringLiteral(".unverified");
}

void Tdownload::setTrustedKeys(const QList<QByteArray> &keys)
{
    // Once set, these keys replace the built-in and system keys in whyUntrusted; an empty list
    // still counts as set and makes every download untrusted.
    m_trustedKeys = keys;
}

QString Tdownload::installedLobby()
{
    const QString windows = QString::fromLatin1(WindowsLobbyPath);
    // The Windows path is taken when it exists, else findProgram's answer; an empty result means
    // no lobby was found.
    if (QFileInfo::exists(windows))
        return windows;
    return findProgram(QString::fromLatin1(LobbyProgram));
}

void Tdownload::getbuttonClick()
{
    // A second click during a download is ignored, so the part file is not truncated under a
    // running transfer.
    if (m_state == State::Downloading)
        return;
    m_state = State::Downloading;
    m_writeError.clear();
    infolabel3->clear();

    // The body goes to a file beside the installer's name and replaces the
    // installer only once complete, so a broken download never leaves a
    // half file where a good one stood.
    m_part.setFileName(installerFile() + QStringLiteral(".part"));
    // Creates the tally folder on first use; if that fails, the open below fails and reports it.
    QDir().mkpath(QFileInfo(m_part.fileName()).absolutePath());
    // Read back too: the signature is checked against the bytes on disk.
    if (!m_part.open(QIODevice::ReadWrite | QIODevice::Truncate)) {
        // Failing here leaves the buttons as they were, since they were never switched.
        m_state = State::Aborted;
        infolabel->setText(tr("Download Aborted"));
        infolabel3->setText(tr("Cannot write %1: %2").arg(m_part.fileName(), m_part.errorString()));
        return;
    }

    getbutton->setEnabled(false);
    abortbutton->setEnabled(true);
    infolabel->setText(tr("Loading"));

    // The small signature first, then the installer: the check can then
    // follow the installer's last byte at once.
    webServer(&m_host, &m_port);
    m_signature.clear();
    m_signatureProblem.clear();
    signatureGet->get(m_host, m_port, QString::fromLatin1(InstallerPath) + QLatin1String(SignatureSuffix));
}

void Tdownload::signatureFinished(bool ok, const QString &error)
{
    // The player stopped during the signature fetch, so the installer was never requested; routing
    // through HttpCli1Finished closes the part and resets the buttons, and because the state is
    // Aborted it keeps the player's status line and the part.
    if (m_state != State::Downloading) {
        // Stopped by the player before the installer was asked for.
        HttpCli1Finished(false, error);
        return;
    }
    const QString name = QFileInfo(installerFile()).fileName() + QLatin1String(SignatureSuffix);
    // A missing or misshaped signature does not stop the download: the reason is kept and
    // whyUntrusted returns it later, so the installer is set aside instead of run.
    if (!ok) {
        m_signatureProblem = tr("its signature %1 could not be fetched (%2)").arg(name, error);
        m_signature.clear();
    } else if (m_signature.size() != InstallerSignature::SignatureSize) {
        m_signatureProblem = tr("its signature %1 is not a signature").arg(name);
        m_signature.clear();
    }
    HttpCli1->get(m_host, m_port, QString::fromLatin1(InstallerPath));
}

void Tdownload::abortbuttonClick()
{
    // The state changes before the aborts, so any finished handler they cause already sees
    // Aborted.
    if (m_state != State::Downloading)
        return;
    infolabel->setText(tr("Download has been aborted."));
    m_state = State::Aborted;
    infolabel3->setText(tr("Download Aborted"));
    signatureGet->abort();
    HttpCli1->abort();
}

void Tdownload::Button1Click()
{
    close();
}

void Tdownload::Button2Click()
{
    const QString lobby = installedLobby();
    if (lobby.isEmpty()) {
        showmessage(tr("Please close the game and open the Korv44 Lobby using the icon on your desktop or using the your Window's start-up menu."));
        return;
    }
    // The lobby starts in its own folder; the game ends only if the start succeeded.
    if (!QProcess::startDetached(lobby, {}, QFileInfo(lobby).absolutePath())) {
        showmessage(tr("An Error has Occurred."));
        return;
    }
    emit exitRequested();
}

void Tdownload::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Centres only on the first show; later shows keep wherever the player moved the window.
    if (m_centred)
        return;
    m_centred = true;
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void Tdownload::HttpCli1HeaderData(const QByteArray &)
{
    // Each header line adds a dot to "Loading" as a sign of progress.
    infolabel->setText(infolabel->text() + QLatin1Char('.'));
}

void Tdownload::HttpCli1DocBegin()
{
    infolabel3->setText(tr("Downloading: %1").arg(QFileInfo(installerFile()).fileName()));
}

void Tdownload::HttpCli1DocData(const QByteArray &piece)
{
    // A short write records its reason and aborts; HttpCli1Finished then reports m_writeError
    // instead of the transport's error.
    if (m_part.write(piece) != piece.size()) {
        m_writeError = tr("Cannot write %1: %2").arg(m_part.fileName(), m_part.errorString());
        HttpCli1->abort();
        return;
    }
    infolabel->setText(tr("%1 bytes").arg(HttpCli1->received()));
}

void Tdownload::HttpCli1Finished(bool ok, const QString &error)
{
    // Flush, then verify, then save, each only while the last step succeeded and the player has
    // not stopped; the size is read first because saveInstaller renames the part away.
    QString failure = !m_writeError.isEmpty() ? m_writeError : error;
    QString untrusted;
    const qint64 received = m_part.size();
    if (ok && m_state == State::Downloading && !flushPart(&failure))
        ok = false;
    if (ok && m_state == State::Downloading) {
        untrusted = whyUntrusted();
        if (untrusted.isEmpty() && !saveInstaller(&failure))
            ok = false;
    }
    // Closes the part on every path; after a save it is already closed.
    m_part.close();

    if (ok && m_state == State::Downloading) {
        infolabel->setText(tr("Received %1 bytes").arg(received));
        // An untrusted download still says how much arrived; keepUnverified sets Refused, so the
        // installer is not run below.
        if (untrusted.isEmpty())
            m_state = State::Finished;
        else
            keepUnverified(untrusted);
    } else {
        infolabel->setText(tr("Download Aborted"));
        // A stop asked for by the player keeps its own status line and the
        // part received; any other failure says what went wrong, and its part
        // is of no use to anyone.
        if (m_state == State::Downloading) {
            infolabel3->setText(failure);
            // A failed download's part is deleted; a stopped one's is left on disk.
            QFile::remove(m_part.fileName());
        }
        m_state = State::Aborted;
    }
    getbutton->setEnabled(true);
    abortbutton->setEnabled(false);

    // Runs only after a verified, saved installer, with the buttons already reset.
    if (m_state == State::Finished)
        runinstaller();
}

// Why the received installer must not run, empty when its signature verifies
// against a key the game trusts.
QString Tdownload::whyUntrusted()
{
    QString keysProblem;
    QList<QByteArray> keys;
    // Keys set by setTrustedKeys replace the built-in and system keys entirely; keysProblem comes
    // only from the system lookup.
    if (m_trustedKeys) {
        keys = *m_trustedKeys;
    } else {
        const InstallerSignature::TrustedKeys trusted = InstallerSignature::trustedKeys();
        keys = trusted.keys;
        keysProblem = trusted.problem;
    }
    // Missing keys are reported before a signature problem, since with no key nothing could
    // verify.
    if (keys.isEmpty()) {
        QString why = tr("this game trusts no key to check installers with (none was built in, and %1 lists none)")
                          .arg(QString::fromLatin1(InstallerSignature::SystemKeysFile));
        if (!keysProblem.isEmpty())
            why = tr("this game trusts no key to check installers with (none was built in, and %1)").arg(keysProblem);
        return why;
    }
    if (!m_signatureProblem.isEmpty())
        return m_signatureProblem;
    const qint64 size = m_part.size();
    // Maps the flushed file so the check covers the bytes as written; an empty file gives a null
    // pointer and size 0 and goes to verify unmapped.
    const uchar *bytes = size > 0 ? m_part.map(0, size) : nullptr;
    if (size > 0 && !bytes)
        return tr("it cannot be read back: %1").arg(m_part.errorString());
    const bool verified = InstallerSignature::verify(QByteArrayView(reinterpret_cast<const char *>(bytes), size),
                                                     m_signature, keys);
    if (bytes)
        m_part.unmap(const_cast<uchar *>(bytes));
    if (!verified)
        return tr("its signature %1 does not match it under any key this game trusts")
            .arg(QFileInfo(installerFile()).fileName() + QLatin1String(SignatureSuffix));
    return {};
}

// An installer that may not run is kept where nothing will start it: its own
// name, readable by the player only, never executable.
void Tdownload::keepUnverified(const QString &why)
{
    m_state = State::Refused;
    const QString aside = unverifiedFile();
    // The older unverified file is removed first because QFile::rename does not overwrite an
    // existing target.
    QFile::remove(aside);
    QString kept;
    if (QFile::rename(m_part.fileName(), aside)) {
        // Owner read and write only; no execute bit is set.
        QFile::setPermissions(aside, QFile::ReadOwner | QFile::WriteOwner);
        kept = tr(" It was kept as %1.").arg(aside);
    } else {
        // If setting it aside fails, the part is deleted so no unverified file stays.
        QFile::remove(m_part.fileName());
    }
    const QString lobby = installedLobby();
    const QString instead = lobby.isEmpty()
                                ? tr("To play with others, install the lobby from your system's packages and open %1.")
                                      .arg(QString::fromLatin1(LobbyProgram))
                                : tr("To play with others, open the installed lobby, %1, with \"Play with Others\".").arg(lobby);
    infolabel3->setText(tr("The installer was not run: %1.").arg(why) + kept + QLatin1Char(' ') + instead);
}

// The whole download on disk, so a crash after the rename cannot leave a
// short installer.
bool Tdownload::flushPart(QString *error)
{
    // flush hands Qt's buffer to the system and fsync forces it to disk; both come before the
    // rename, so a crash cannot leave a renamed but short file.
    if (!m_part.flush() || ::fsync(m_part.handle()) != 0) {
        *error = tr("Cannot write %1: %2").arg(m_part.fileName(), m_part.errorString());
        return false;
    }
    return true;
}

// Makes the complete, verified download the installer, renamed over the
// installer of an earlier download in one step.
bool Tdownload::saveInstaller(QString *error)
{
    // std::rename is used since QFile::rename refuses an existing target; on POSIX it replaces the
    // old installer in one step.
    m_part.close();
    const QString target = installerFile();
    if (std::rename(QFile::encodeName(m_part.fileName()).constData(), QFile::encodeName(target).constData()) != 0) {
        *error = tr("Cannot replace %1.").arg(target);
        return false;
    }
    // Owner may read, write and run; group and others may read and run.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                      | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    return true;
}

void Tdownload::runinstaller()
{
    infolabel3->setText(tr("Installing"));
    const QString installer = installerFile();
    // The installer starts in its own folder with these arguments as given; the game ends only if
    // it started.
    if (!QProcess::startDetached(installer, {QStringLiteral("/SP-"), QStringLiteral("/silent"), QStringLiteral("/noicons")},
                                 QFileInfo(installer).absolutePath())) {
        showmessage(tr("An Error has Occurred."));
        return;
    }
    emit exitRequested();
}

void Tdownload::showmessage(const QString &text)
{
    // Not modal and deleted on close, so the window stays usable and closed boxes do not pile up.
    auto *box = new QMessageBox(QMessageBox::Information, QStringLiteral("Quenzar"), text, QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}
