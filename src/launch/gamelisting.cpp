/*
 * Keeps a hosted game listed in a remote directory through form-encoded POSTs. start() announces,
 * then a repeating timer renews while a token is held or announces again while none is. Each reply
 * reaches answered(), which stores the token from an accepted announcement, treats a 404 on
 * renewal as a lost listing and announces anew, and hands other failures to refused(), which
 * suppresses a repeat of the last message. update() only changes what the next request carries,
 * and stop() halts the timer and posts a withdrawal with a shorter timeout before emitting
 * withdrawn().
 */
#include "gamelisting.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

// Renewal pace until an accepted announcement asks for another one; see answered().
constexpr std::chrono::milliseconds DefaultRenew{30000};
// A withdrawal at exit waits no longer than this for the server.
constexpr int WithdrawTimeoutMs = 3000;
// Every request, so a stalled server never holds a listing's state.
constexpr int RequestTimeoutMs = 10000;
// Bodies of the server's answers are a line or a token; anything longer is not ours.
constexpr qint64 MaxAnswer = 4096;

// Values are percent-encoded so names holding '&', '=' or spaces survive the form body; e.g. name
// "a&b" becomes name=a%26b.
QByteArray field(const char *name, const QString &value)
{
    return QByteArray(name) + '=' + QUrl::toPercentEncoding(value);
}

QByteArray field(const char *name, int value)
{
    return QByteArray(name) + '=' + QByteArray::number(value);
}

} // namespace

GameListing::GameListing(const QUrl &server, QObject *parent) : QObject(parent), m_server(server)
{
    m_renew.setInterval(DefaultRenew);
    // One timer serves both cases: while no token is held, each tick retries the announcement, so
    // a refused host keeps trying at the renewal pace.
    connect(&m_renew, &QTimer::timeout, this, [this] { listed() ? renew() : announce(); });
}

GameListing::~GameListing() = default;

void GameListing::setRenewInterval(std::chrono::milliseconds interval)
{
    // Once set, intervals the server asks for are ignored.
    m_fixedInterval = true;
    m_renew.setInterval(interval);
}

void GameListing::start(const ListedGame &game)
{
    m_game = game;
    m_running = true;
    // The first tick comes one interval after the announcement posted just below.
    m_renew.start();
    announce();
}

void GameListing::update(const ListedGame &game)
{
    // Nothing is sent here; the new seats go out with the next renewal or announcement.
    m_game = game;
}

QByteArray GameListing::seatFields() const
{
    return field("taken", m_game.taken) + '&' + field("free", m_game.free) + '&'
           + field("spectators", m_game.spectators) + '&' + field("running", m_game.running ? 1 : 0);
}

void GameListing::announce()
{
    const QByteArray body = field("name", m_game.name) + '&' + field("host", m_game.host) + '&'
                            + field("port", m_game.port) + '&'
                            + field("variant", m_game.classic ? QStringLiteral("classic") : QStringLiteral("normal"))
                            + '&' + seatFields() + '&' + field("version", m_game.version);
    post("/games/announce", body, true);
}

void GameListing::renew()
{
    // A renewal carries only the token and the seat fields; name, host, port, variant and version
    // travel only with an announcement.
    post("/games/renew", field("token", m_token) + '&' + seatFields(), false);
}

void GameListing::post(const char *path, const QByteArray &body, bool announcing)
{
    QUrl url = m_server;
    url.setPath(QLatin1String(path));
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setTransferTimeout(RequestTimeoutMs);
    QNetworkReply *reply = m_network.post(request, body);
    // The captured flag tells answered() which kind of request this reply belongs to.
    connect(reply, &QNetworkReply::finished, this, [this, reply, announcing] { answered(reply, announcing); });
}

void GameListing::answered(QNetworkReply *reply, bool announcing)
{
    // Replies that arrive after stop() are still deleted but otherwise ignored.
    reply->deleteLater();
    if (!m_running)
        return;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray body = reply->read(MaxAnswer);
    // No HTTP status means no answer came at all, e.g. a refused connection or the transfer
    // timeout.
    if (status == 0) {
        refused(tr("The game directory at %1 cannot be reached: %2").arg(m_server.authority(), reply->errorString()));
        return;
    }
    if (announcing && status == 200) {
        const QJsonObject answer = QJsonDocument::fromJson(body).object();
        const QString token = answer.value(QStringLiteral("token")).toString();
        if (token.isEmpty()) {
            refused(tr("The game directory at %1 gave no token.").arg(m_server.authority()));
            return;
        }
        const int renewSeconds = answer.value(QStringLiteral("renew")).toInt();
        // The server's pace is accepted only within 1..30 seconds; e.g. renew 15 gives 15 s, while
        // 0 or 60 keep the current interval.
        if (!m_fixedInterval && renewSeconds > 0 && renewSeconds <= 30)
            m_renew.setInterval(std::chrono::seconds(renewSeconds));
        m_token = token;
        // Forgetting the last refusal lets the same refusal be reported again if it comes back
        // later.
        m_lastRefusal.clear();
        emit notice(tr("The game is listed in the game directory at %1.").arg(m_server.authority()));
        emit listedChanged(true);
        return;
    }
    // An accepted renewal needs nothing further.
    if (!announcing && status == 200)
        return;
    if (!announcing && status == 404) {
        // The server forgot the listing (expired, or restarted on a new store): list it again.
        m_token.clear();
        emit listedChanged(false);
        announce();
        return;
    }
    // The server's own words: "your port 7772 is not reachable from the Internet", a cap, a bad field.
    refused(QString::fromUtf8(body).simplified().left(200));
}

void GameListing::refused(const QString &reason)
{
    const QString text = reason.isEmpty() ? tr("The game directory refused the listing.") : reason;
    // Identical reasons in a row are reported once; e.g. each retry refused with the same text
    // emits notice only the first time.
    if (text == m_lastRefusal)
        return;
    m_lastRefusal = text;
    emit notice(tr("Not listed in the game directory: %1").arg(text));
}

void GameListing::stop()
{
    m_renew.stop();
    const bool wasRunning = m_running;
    m_running = false;
    // When the listing was never started or holds no token, there is nothing to withdraw, so
    // withdrawn() is emitted at once from inside stop().
    if (!wasRunning || m_token.isEmpty()) {
        emit withdrawn();
        return;
    }
    QUrl url = m_server;
    url.setPath(QStringLiteral("/games/withdraw"));
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setTransferTimeout(WithdrawTimeoutMs);
    QNetworkReply *reply = m_network.post(request, field("token", m_token));
    // The token is dropped as soon as the withdrawal is sent, so listed() turns false without
    // waiting for the server.
    m_token.clear();
    emit listedChanged(false);
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        // Emitted however the request ends: answered, failed or timed out.
        emit withdrawn();
    });
}
