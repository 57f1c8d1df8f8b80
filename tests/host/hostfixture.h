#pragma once

#include "boardtracker.h"
#include "commands.h"
#include "fields.h"
#include "message.h"
#include "messages.h"
#include "protocolclient.h"
#include "random.h"
#include "tserver.h"

#include <QStringList>

#include <algorithm>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

// A host in the test's own process, listening on a free loopback port, its
// log kept for the test to read.
struct LocalHost {
    explicit LocalHost(std::chrono::milliseconds second = TServer::DefaultSecond)
    {
        server.setLogSink([this](const std::string &line) {
            log << QString::fromStdString(line);
            if (onLog)
                onLog(log.last());
        });
        server.setSecondLength(second);
        server.listen(0);
    }

    /** True when some log line contains `text`. */
    bool logged(const QString &text) const
    {
        return std::any_of(log.begin(), log.end(), [&](const QString &line) { return line.contains(text); });
    }

    Random random{20260101};
    TServer server{random};
    QStringList log;
    /** Called with each log line as the host writes it, inside the host's own step. */
    std::function<void(const QString &)> onLog;
};

// A player over the protocol that can play its own board: with autoplay on,
// it clicks a legal tile each time the host has served its next tile.
struct TestPlayer {
    TestPlayer()
    {
        client.onMessage = [this](const std::string &message) {
            board.apply(message);
            if (autoplay && commandOf(message) == cmd::setnntile)
                clickLegal();
        };
    }

    /** Logs in; returns the slot, or 0. */
    int login(quint16 port, const std::string &name)
    {
        slot = client.login(port, name);
        board.setSlot(slot);
        return slot;
    }

    void click(int x, int y) { client.send(msg::SelectTile{slot, x, y}.text()); }

    void clickLegal()
    {
        if (const auto move = board.legalMove())
            click(move->first, move->second);
    }

    ProtocolClient client;
    BoardTracker board;
    int slot = 0;
    bool autoplay = false;
};

/** The text of a chat message from `slot`, as a player sends it. */
inline std::string chatFrom(int slot, const std::string &text)
{
    return msg::ChatRequest{slot, text}.text();
}

/** The relayed chat lines a client has received, in order. */
inline QStringList chatsReceived(const ProtocolClient &client)
{
    QStringList lines;
    for (const std::string &message : client.received())
        if (commandOf(message) == msg::Chat::name)
            lines << QString::fromStdString(msg::Chat::parse(splitMessage(message).rest).line);
    return lines;
}
