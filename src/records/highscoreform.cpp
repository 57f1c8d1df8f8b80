/*
 * Builds the high-score window and runs its HTTP traffic: fetching a variant's list page into the
 * browser and posting qualifying scores as GET requests. fetch() allows one reply at a time in
 * m_reply; getitFinished clears it, reports a failure on the status label or shows the page, then
 * starts the next queued posting, so postings go out one by one in queue order. The posting switch
 * comes from loadsettings, from the settings store's changed signal, or from the checkbox, which
 * also saves it.
 */
#include "highscoreform.h"

#include "dialogkeys.h"
#include "fileslocation.h"
#include "gamesettings.h"
#include "settingsstore.h"
#include "webserver.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

constexpr const char *UserAgent = "UtilMind HTTPGet";

// The name a solo player plays under; solo games never post.
const QString SoloName = QStringLiteral("You");

bool isOpenableLink(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    // Any other scheme, file links included, is never handed to the desktop.
    return scheme == u"http" || scheme == u"https" || scheme == u"ftp" || scheme == u"mailto";
}

} // namespace

Thighscore::Thighscore(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_net(new QNetworkAccessManager(this))
{
    setObjectName(QStringLiteral("Thighscore"));
    setWindowTitle(tr("Quenzar - High Scores"));
    setAutoFillBackground(true);
    // Black until a picture is given; the white window text keeps the heading readable on it.
    setBackground(QPixmap());
    QPalette light = palette();
    light.setColor(QPalette::WindowText, Qt::white);
    setPalette(light);

    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    label_heading = new QLabel(tr("Quenzar High Scores"), this);
    label_heading->setObjectName(QStringLiteral("label_heading"));
    QFont heading = label_heading->font();
    heading.setPointSize(14);
    heading.setBold(true);
    label_heading->setFont(heading);
    top->addWidget(label_heading, 1);
    FlatButton1 = new QPushButton(tr("Close"), this);
    FlatButton1->setObjectName(QStringLiteral("FlatButton1"));
    top->addWidget(FlatButton1);
    layout->addLayout(top);

    displayhtml = new QTextBrowser(this);
    displayhtml->setObjectName(QStringLiteral("displayhtml"));
    // Clicked links are not followed here but go through displayhtmlHotSpotClick, which filters
    // them.
    displayhtml->setOpenLinks(false);
    displayhtml->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette page = displayhtml->palette();
    page.setColor(QPalette::Base, Qt::black);
    page.setColor(QPalette::Text, Qt::white);
    displayhtml->setPalette(page);
    displayhtml->document()->setDefaultFont(QFont(QStringLiteral("Times New Roman"), 10));
    displayhtml->document()->setDefaultStyleSheet(QStringLiteral("pre { font-family: Arial; }"));
    layout->addWidget(displayhtml, 1);

    label_status = new QLabel(this);
    label_status->setObjectName(QStringLiteral("label_status"));
    // The server's refusals are shown as they come: never as markup.
    label_status->setTextFormat(Qt::PlainText);
    layout->addWidget(label_status);

    connect(FlatButton1, &QPushButton::clicked, this, &Thighscore::FlatButton1Click);
    giveDialogKeys(this, FlatButton1);
    connect(displayhtml, &QTextBrowser::anchorClicked, this, &Thighscore::displayhtmlHotSpotClick);

    resize(560, 480);
}

void Thighscore::setBackground(const QPixmap &picture)
{
    QPalette colours = palette();
    colours.setBrush(QPalette::Window, picture.isNull() ? QBrush(Qt::black) : QBrush(picture));
    setPalette(colours);
}

void Thighscore::setSettingsPath(const QString &path)
{
    // Stops following the previous file so its changes no longer set the switch.
    if (!m_settingsPath.isEmpty())
        disconnect(&SettingsStore::forFile(m_settingsPath), &SettingsStore::changed, this, nullptr);
    m_settingsPath = path;
    connect(&SettingsStore::forFile(path), &SettingsStore::changed, this,
            [this](const QString &section, const QString &key, const QString &value) {
                if (section == kSettingsSection && key == u"Highscore")
                    m_posthighscore = value != u"false";
            });
}

void Thighscore::loadsettings(const GameSettings &settings)
{
    m_posthighscore = settings.highScore;
    m_webServerSetting = settings.webServer;
}

bool Thighscore::qualifies(int variant, int score)
{
    // Strictly above: a Normal 50000 qualifies, 49999 does not; any other variant never does.
    return (variant == 1 && score > NormalThreshold) || (variant == 2 && score > ClassicThreshold);
}

QString Thighscore::scoredate(const QDate &date)
{
    // Month and day stay unpadded; the year is taken modulo 100 and padded to two digits, so a
    // year ending in 7 shows as 07.
    return QStringLiteral("%1/%2/%3").arg(date.month()).arg(date.day()).arg(date.year() % 100, 2, 10, QLatin1Char('0'));
}

void Thighscore::HighScores1Click(int variant)
{
    // If a fetch is running the list request is dropped, but the window still shows.
    loadit(variant);
    show();
    raise();
    activateWindow();
}

void Thighscore::loadit(int variant)
{
    fetch(WebServer::forRun(m_webServerSetting).listUrl(variant), true);
}

void Thighscore::sendscore(const QString &name, const QString &date, const QString &score, int variant)
{
    const QUrl url = WebServer::forRun(m_webServerSetting).postUrl(variant, name, date, score);
    // Only postings are queued; a list request made while busy is lost.
    if (!fetch(url, false))
        m_pendingPostings.append(url);
}

void Thighscore::sendNextPosting()
{
    // Called right after m_reply is cleared, so it starts at most one posting per finished fetch.
    if (!m_pendingPostings.isEmpty() && !busy())
        fetch(m_pendingPostings.takeFirst(), false);
}

bool Thighscore::geturl(const QUrl &url)
{
    return fetch(url, false);
}

bool Thighscore::fetch(const QUrl &url, bool isList)
{
    if (m_reply)
        return false;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QLatin1String(UserAgent));
    request.setRawHeader("Accept", "*/*");
    request.setRawHeader("Cache-Control", "no-cache");
    request.setRawHeader("Pragma", "no-cache");
    // With the no-cache headers, each list is read from the server, not a cache.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setTransferTimeout(TransferTimeout);
    // Per-fetch flags, read by getitFinished and refusalReason when this reply ends.
    m_replyIsList = isList;
    m_replyTooLarge = false;
    QNetworkReply *reply = m_net->get(request);
    m_reply = reply;
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 received, qint64 total) {
        // The count so far or the announced total over 1 MiB aborts; the reply then finishes with
        // an error reported as too large because the flag is set.
        if (received > MaxPageSize || total > MaxPageSize) {
            m_replyTooLarge = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, &Thighscore::getitFinished);
    if (isList)
        label_status->setText(tr("Loading the high scores..."));
    return true;
}

QString Thighscore::refusalReason(QNetworkReply *reply) const
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Only 400 and 429 carry a reason; an oversized reply never gives one.
    if ((status != 400 && status != 429) || m_replyTooLarge)
        return {};
    // "429 Too Many Requests: the reason": the first line, without the status.
    QString line = QString::fromUtf8(reply->read(MaxReasonLength * 4)).section(QLatin1Char('\n'), 0, 0).trimmed();
    const qsizetype colon = line.indexOf(QLatin1String(": "));
    // A line without the status number in front is kept whole.
    if (line.startsWith(QString::number(status)) && colon > 0)
        line = line.mid(colon + 2);
    return line.left(MaxReasonLength);
}

void Thighscore::getitFinished()
{
    QNetworkReply *reply = m_reply;
    // Cleared first so busy() is false when sendNextPosting runs below.
    m_reply = nullptr;
    if (!reply)
        return;
    // Deferred delete, as this runs from the reply's finished signal.
    reply->deleteLater();
    const bool isList = m_replyIsList;
    if (reply->error() != QNetworkReply::NoError || m_replyTooLarge) {
        // A list the player asked for says why it is missing; a posting the
        // server refused gives the server's reason; other failed postings stay silent.
        if (isList) {
            const QString why = m_replyTooLarge ? tr("the page is too large") : reply->errorString();
            label_status->setText(tr("The high scores could not be fetched: %1").arg(why));
        } else if (const QString why = refusalReason(reply); !why.isEmpty()) {
            label_status->setText(tr("The score was not posted: %1").arg(why));
        }
        emit fetchFinished(false);
        // The queue moves on after a failure; the failed posting is not retried.
        sendNextPosting();
        return;
    }
    // Kept so relative links in the page resolve against it.
    m_pageUrl = reply->url();
    label_status->clear();
    getitDoneString(QString::fromUtf8(reply->readAll()));
    emit fetchFinished(true);
    sendNextPosting();
}

void Thighscore::getitDoneString(const QString &text)
{
    displayhtml->setHtml(text);
}

void Thighscore::displayhtmlHotSpotClick(const QUrl &link)
{
    // Relative links resolve against the last shown page's URL.
    const QUrl url = m_pageUrl.resolved(link);
    if (isOpenableLink(url))
        QDesktopServices::openUrl(url);
}

std::optional<int> Thighscore::postwinnerscore(const QString &winnername, int ownnumber, const QString &ownname,
                                               const QString &scoretext, int variant, const QDate &today)
{
    // Posting needs the switch on, a non-solo winner and a seat from 1 to 6.
    if (!m_posthighscore || winnername == SoloName || ownnumber < 1 || ownnumber > 6)
        return std::nullopt;
    bool ok = false;
    // Trimmed first, so " 52000 " parses.
    const int score = scoretext.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    if (qualifies(variant, score))
        sendscore(ownname, scoredate(today), QString::number(score), variant);
    // The score is returned even when it is too low to post.
    return score;
}

void Thighscore::checkbox_highscoreClick(bool checked)
{
    m_posthighscore = checked;
    // With no path set, the game's own settings file is used.
    const QString path = m_settingsPath.isEmpty() ? filesLocation().settingsFile() : m_settingsPath;
    // The switch stays changed in memory even when saving fails; the notice tells why.
    const QString error = writeHighScore(path, checked);
    if (!error.isEmpty())
        emit notice(tr("\"Post High Score\" could not be saved: %1").arg(error));
}

void Thighscore::FlatButton1Click()
{
    close();
}
