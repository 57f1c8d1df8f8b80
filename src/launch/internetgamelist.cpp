/*
 * Polls a remote directory for hosted games. A repeating timer calls ask(), which sends a GET for
 * /games unless one is still pending, and answered() replaces the held list and problem text
 * before emitting gamesChanged(). parse() turns the JSON into InternetGame entries, shortening
 * text fields and dropping entries a player could not join. A failed or unreadable answer empties
 * the list and sets a readable problem instead, so the list and the problem are never both filled.
 */
#include "internetgamelist.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

constexpr std::chrono::milliseconds DefaultRefresh{10000};
constexpr int RequestTimeoutMs = 8000;
// 500 games of capped fields fit well within this; more is not a directory.
constexpr qint64 MaxAnswer = 1024 * 1024;

int count(const QJsonObject &game, const char *key)
{
    const QJsonValue value = game.value(QLatin1String(key));
    // A missing or non-number value gives -1 and so fails the checks in parse(); toInt(-1) also
    // gives -1 for a number that is not a whole int, e.g. 2.5.
    return value.isDouble() ? value.toInt(-1) : -1;
}

} // namespace

InternetGameList::InternetGameList(const QUrl &server, QObject *parent) : QObject(parent), m_server(server)
{
    m_refresh.setInterval(DefaultRefresh);
    connect(&m_refresh, &QTimer::timeout, this, &InternetGameList::ask);
}

void InternetGameList::start()
{
    // Calling start() again while polling sends no extra immediate request.
    if (m_refresh.isActive())
        return;
    m_refresh.start();
    ask();
}

void InternetGameList::stop()
{
    // A request already sent still finishes and updates the list.
    m_refresh.stop();
}

void InternetGameList::ask()
{
    // One request at a time: a slow server is not asked again meanwhile.
    if (m_asking)
        return;
    QUrl url = m_server;
    url.setPath(QStringLiteral("/games"));
    QNetworkRequest request(url);
    request.setTransferTimeout(RequestTimeoutMs);
    m_asking = m_network.get(request);
    // The reply itself is the context, so this guard goes away with it; aborting past MaxAnswer
    // bytes ends the reply with an error that answered() reports as a problem.
    connect(m_asking, &QNetworkReply::downloadProgress, m_asking, [reply = m_asking](qint64 received, qint64) {
        if (received > MaxAnswer)
            reply->abort();
    });
    // The reply is captured because m_asking is cleared once the answer arrives.
    connect(m_asking, &QNetworkReply::finished, this, [this, reply = m_asking] { answered(reply); });
}

void InternetGameList::answered(QNetworkReply *reply)
{
    // Cleared first, so the next tick may ask again.
    m_asking = nullptr;
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    std::optional<QList<InternetGame>> games;
    // Only a clean 200 is parsed, and the body read is capped at MaxAnswer.
    if (reply->error() == QNetworkReply::NoError && status == 200)
        games = parse(reply->read(MaxAnswer));
    if (games) {
        m_games = *games;
        m_problem.clear();
    } else {
        m_games.clear();
        // Without a network error, the failure was a non-200 status or a body that parse()
        // rejected.
        const QString why = reply->error() != QNetworkReply::NoError ? reply->errorString()
                                                                     : tr("it does not answer with a list of games");
        m_problem = tr("Internet games: the game directory at %1 cannot be reached (%2).").arg(serverText(), why);
    }
    emit gamesChanged();
}

std::optional<QList<InternetGame>> InternetGameList::parse(const QByteArray &json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json);
    // The whole answer is refused unless it is an object holding a games array; an empty array is
    // a valid empty list.
    if (!document.isObject() || !document.object().value(QStringLiteral("games")).isArray())
        return std::nullopt;
    QList<InternetGame> games;
    for (const QJsonValue &value : document.object().value(QStringLiteral("games")).toArray()) {
        // An entry that is not an object becomes an empty object and is dropped below for its
        // empty name.
        const QJsonObject entry = value.toObject();
        InternetGame game;
        // Text fields are shortened to 40, 30 and 16 characters rather than rejected.
        game.name = entry.value(QStringLiteral("name")).toString().left(40);
        game.host = entry.value(QStringLiteral("host")).toString().left(30);
        game.address = entry.value(QStringLiteral("address")).toString();
        // The port stays an int until checked, so 70000 is rejected instead of wrapping into
        // quint16.
        const int port = count(entry, "port");
        game.classic = entry.value(QStringLiteral("variant")).toString() == QLatin1String("classic");
        game.taken = count(entry, "taken");
        game.free = count(entry, "free");
        game.spectators = count(entry, "spectators");
        game.running = entry.value(QStringLiteral("running")).toBool();
        game.version = entry.value(QStringLiteral("version")).toString().left(16);
        // Only what a player can join: a real address and port, counts that add up.
        const bool usable = !game.name.isEmpty() && QHostAddress(game.address).protocol() != QAbstractSocket::UnknownNetworkLayerProtocol
                            && port >= 1 && port <= 65535 && game.taken >= 0 && game.free >= 0
                            && game.taken + game.free <= 6 && game.spectators >= 0;
        // The address must be a literal IPv4 or IPv6 address; a host name gives an unknown
        // protocol and the entry is skipped.
        if (!usable)
            continue;
        game.port = quint16(port);
        games.append(game);
    }
    return games;
}
