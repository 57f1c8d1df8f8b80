#pragma once

#include "boardtracker.h"
#include "chaos.h"
#include "computerplayer.h"
#include "messages.h"
#include "protocolclient.h"
#include "scorekeeper.h"
#include "seatview.h"

#include <QElapsedTimer>
#include <QObject>
#include <QRandomGenerator>
#include <QString>
#include <QTimer>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// How a bot is told to play.
struct BotOptions {
    QString host = QStringLiteral("127.0.0.1");
    quint16 port = 7772;
    QString name = QStringLiteral("Bot");
    bool spectator = false;
    int games = 1;
    int thinkMs = 100;
    double chaos = 0.0;      // share of messages that are bad ones
    int waitFor = 1;         // slot 1 starts the first game once this many players are in
    int variant = 1;         // 1 Normal, 2 Classic, 0 taking turns
    int deadlineSeconds = 7200;
    quint32 seed = 0;        // 0: a fresh seed
    bool latencyReport = false; // print click-to-reply percentiles at the end
    std::optional<Strength> strength; // play as the computer player of this strength
    bool thinkMsSet = false;          // --think-ms given: it paces the clicks, not the strength
    std::string operatorKey;    // presented after login in slot 1 (QUENZAR_OPERATOR_KEY)
};

// A headless player: logs in, plays legal moves (continuing its trail where
// it can), chats now and then, and keeps its own account of its score to
// hold against the host's. In slot 1 it also starts the games. With chaos it
// mixes bad messages into its play and now and then drops its connection.
class Bot : public QObject {
    Q_OBJECT

public:
    /** Exit codes of the bot program. */
    enum Result { Ok = 0, Failed = 1, Usage = 2, OutOfTime = 3 };

    explicit Bot(const BotOptions &options, QObject *parent = nullptr);

    /** Connects and starts playing; finished() tells the result. */
    void start();
    /** One line with what the bot did and how it ended. */
    QString summary() const;

signals:
    /** The bot is done: its games ended, it failed, or it ran out of time. */
    void finished(int result);

private:
    void connectToHost();
    void changed();
    void handle(const std::string &message);
    void roster(int slot, bool in);
    void gameStarted();
    void roundStarted();
    void turnOver(int reason);
    void checkScores(const msg::PostScores &scores);
    void gameWon();
    void thinkThenClick();
    void click();
    void chatNow();
    void send(const std::string &text);
    void misbehave();
    void dropConnection();
    void startGame();
    void maybeStartFirstGame();
    void sessionOver();
    void linkLost();
    void finish(int result, const QString &why = {});
    void replyArrived();
    QString latencyLine() const;
    bool honest() const { return m_options.chaos <= 0.0; }

    std::optional<std::pair<int, int>> computerMove();

    BotOptions m_options;
    QRandomGenerator m_random;
    Random m_pace;                        // the computer player's draws
    std::optional<ComputerPlayer> m_computer;
    SeatView m_view;                      // the seat as the computer player sees it
    ProtocolClient m_client;
    BoardTracker m_tracker;
    ScoreKeeper m_score;
    Chaos m_chaos;
    QTimer m_thinkTimer;
    QTimer m_chatTimer;
    QTimer m_replyTimer;
    QTimer m_deadline;
    QElapsedTimer m_clickClock;    // runs while a click waits for its answer

    int m_slot = 0;
    bool m_loggedIn = false;
    bool m_starter = false;
    bool m_linkOpen = false;      // a connection is wanted: being made or up
    bool m_wasConnected = false;
    bool m_everLoggedIn = false;
    bool m_startRequested = false;
    int m_reconnectAttempts = 0;
    bool m_done = false;
    std::array<bool, 10> m_present{};
    bool m_inGame = false;
    bool m_inRound = false;
    bool m_checking = false;       // our score account covers this whole game
    bool m_roundChecked = false;
    bool m_awaitingReply = false;
    std::optional<std::pair<int, int>> m_lastClick;
    bool m_lastClickOnBomb = false;
    int m_refusedThisRound = 0;
    int m_gamesStarted = 0;
    int m_gamesEnded = 0;

    // What the summary reports.
    int m_moves = 0;
    int m_refused = 0;
    int m_chats = 0;
    int m_mischief = 0;
    int m_reconnects = 0;
    int m_checks = 0;
    int m_mismatches = 0;
    std::vector<double> m_latenciesMs;
    QString m_outcome = QStringLiteral("playing");
};
