#pragma once

// A match without sockets: every send, close and log line is recorded, and
// chance follows a script before it falls back to a seeded generator.

#include "commands.h"
#include "fields.h"
#include "match.h"
#include "message.h"

#include <QStringList>
#include <QTest>

#include <deque>
#include <vector>

class RecordingOutput : public MatchOutput {
public:
    struct Sent {
        int slot;
        std::string text;
    };
    std::vector<Sent> sent;
    std::vector<int> closed;
    std::vector<std::string> logs;
    bool winnersPath = true;

    void send(int slot, const std::string &text) override { sent.push_back({slot, text}); }
    void close(int slot) override { closed.push_back(slot); }
    bool showWinnersPath() const override { return winnersPath; }
    void log(const std::string &line) override { logs.push_back(line); }

    void clear()
    {
        sent.clear();
        closed.clear();
        logs.clear();
    }

    /** Every text sent to `slot`, in order. */
    QStringList to(int slot) const
    {
        QStringList texts;
        for (const Sent &s : sent)
            if (s.slot == slot)
                texts << QString::fromStdString(s.text);
        return texts;
    }

    /** The texts of one command sent to `slot`, in order. */
    QStringList to(int slot, std::string_view command) const
    {
        QStringList texts;
        for (const QString &t : to(slot))
            if (splitMessage(t.toStdString()).name == command)
                texts << t;
        return texts;
    }

    /** The command names sent to `slot`, in order, without "CMD_". */
    QStringList names(int slot) const
    {
        QStringList texts;
        for (const QString &t : to(slot))
            texts << QString::fromStdString(std::string(splitMessage(t.toStdString()).name)).mid(4);
        return texts;
    }

    /** How many texts of `command` went out, to anyone. */
    int count(std::string_view command) const
    {
        int n = 0;
        for (const Sent &s : sent)
            n += splitMessage(s.text).name == command;
        return n;
    }
};

// Plays back a script of draws, then draws from a seeded generator. Records
// every bound asked for, so a test can check the order of the draws.
class ScriptedRandom : public Random {
public:
    explicit ScriptedRandom(std::uint32_t seed = 1) : Random(seed) {}

    std::deque<int> script;
    std::vector<int> bounds;
    bool misfit = false; // a scripted value was not below its bound

    int operator()(int n) override
    {
        bounds.push_back(n);
        if (script.empty())
            return Random::operator()(n);
        const int value = script.front();
        script.pop_front();
        if (value < 0 || value >= n)
            misfit = true;
        return value;
    }
};

/** A layer written as six rows (y = 0..5), one character per column: '.' is 0, digits are codes. */
inline Board tilerows(const QStringList &rows)
{
    Board b{};
    for (int y = 0; y < boardsize; ++y)
        for (int x = 0; x < boardsize; ++x) {
            const QString row = rows.value(y);
            const QChar c = x < row.size() ? row[x] : QLatin1Char('.');
            b[x][y] = c == QLatin1Char('.') ? 0 : c.digitValue();
        }
    return b;
}

/** A bonus layer as six rows: '.' none, 'T' transport, 'B' bomb, '2' the 2x marker, '3' the 3x marker. */
inline Board bonusrows(const QStringList &rows)
{
    Board b{};
    for (int y = 0; y < boardsize; ++y)
        for (int x = 0; x < boardsize; ++x) {
            const QString row = rows.value(y);
            switch (x < row.size() ? row[x].toLatin1() : '.') {
            case 'T': b[x][y] = bonuscode::transport; break;
            case 'B': b[x][y] = bonuscode::bomb; break;
            case '2': b[x][y] = bonuscode::twice; break;
            case '3': b[x][y] = bonuscode::thrice; break;
            default: b[x][y] = bonuscode::none;
            }
        }
    return b;
}

/** The layer back as six rows of digits, for readable comparisons. */
inline QStringList rowsof(const Board &b)
{
    QStringList rows;
    for (int y = 0; y < boardsize; ++y) {
        QString row;
        for (int x = 0; x < boardsize; ++x)
            row += QString::number(b[x][y]);
        rows << row;
    }
    return rows;
}

inline const QStringList fullboard{"111111", "111111", "111111", "111111", "111111", "111111"};
inline const QStringList nobonus{"......", "......", "......", "......", "......", "......"};

/** The numeric fields of a message after its name. */
inline QList<int> fieldsof(const QString &message)
{
    QList<int> values;
    const std::string text = message.toStdString();
    FieldCutter cut(splitMessage(text).rest);
    while (!cut.atEnd())
        values << cut.number();
    return values;
}

struct MatchFixture {
    RecordingOutput out;
    ScriptedRandom random;
    Match match{out, random};

    /** Opens `count` connections (slots 1..count) and logs each in as "P<slot>". */
    void seat(int count)
    {
        for (int k = 0; k < count; ++k) {
            const int slot = match.connectionOpened();
            match.dispatch(slot, msg::LoginInfo{slot, std::string(quenzarVersion), "P" + std::to_string(slot)}.text());
        }
        out.clear();
    }

    /** Seat 1 alone, in a round of `variant` on this board, its Current, Next and the whole supply colour 1. */
    tplayer &position(int variant, const QStringList &bonus, const QStringList &tiles = fullboard)
    {
        if (match.players[1].connected != 1)
            seat(1); // only a logged-in connection's moves count
        match.variant = variant;
        match.roundphase = 1;
        match.gamerunning = true;
        match.tilesupply.fill(1);
        tplayer &p = match.players[1];
        p.tiles = tilerows(tiles);
        p.bonus = bonusrows(bonus);
        p.current = p.next = 1;
        p.supplyindex = 1;
        p.lastx = p.lasty = -1;
        p.link = p.trailscore = p.tilescore = p.roundscore = 0;
        p.resetmoves();
        out.clear();
        return p;
    }

    /** Seat `slot` clicks (x, y), as its window sends it. */
    void click(int x, int y, int slot = 1)
    {
        match.dispatch(slot, msg::SelectTile{slot, x, y}.text());
    }

    /** Seat `slot` clicks the first tile (column by column) that its Current allows; false when there is none. */
    bool playlegal(int slot)
    {
        const tplayer &p = match.players[slot];
        for (int x = 0; x < boardsize; ++x)
            for (int y = 0; y < boardsize; ++y) {
                const int t = p.tiles[x][y];
                const bool multi = match.variant == 2 ? t == tilecode::multi : p.current == tilecode::multi;
                if (t != 0 && (t == p.current || multi)) {
                    click(x, y, slot);
                    return true;
                }
            }
        return false;
    }

    /** Seat `slot` plays legal tiles until its board is empty. */
    void clearboard(int slot)
    {
        for (int k = 0; k < maxmoves && match.players[slot].finished == 0 && playlegal(slot); ++k) {
        }
    }

    /** `count` ticks of the round clock. */
    void tick(int count)
    {
        for (int k = 0; k < count; ++k)
            match.Timer1Timer();
    }
};
