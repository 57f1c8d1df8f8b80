/*
 * Drives a Match through its MatchFixture to check how rounds run: the start announcement, the
 * round clock and its time-out, the early end once every board is cleared, the pause with its
 * resettiles, resetbonus and thepath replay, extra rounds after a tie, and the winner. Each test
 * seats players and starts a game by dispatching a startgame from slot 1. It then moves the game
 * on with tick, clearboard or playlegal. Finally it reads the fixture's recorded messages through
 * out.to, out.count and out.names. Match fields read directly back up what the messages show:
 * roundphase is 1 in play and 2 in the pause, alongside roundcounter and totalscore.
 */
#include "matchfixture.h"

// Rounds, the round clock, the round end, the winner's path and the winner.
class tst_rounds : public QObject {
    Q_OBJECT

private slots:
    void gameAnnouncesItsRounds_data();
    void gameAnnouncesItsRounds();
    void roundTimesOut();
    void roundEndsWhenEveryBoardIsCleared();
    void aLeaverDoesNotHoldTheRoundUp();
    void thePathIsTheBestSeatsMoves();
    void winnersPathOffShortensThePause();
    void nobodyScoredSendsNoPath();
    void tieAddsRoundsUntilOneLeads();
    void soloGame_data();
    void soloGame();
    void startgameDuringAGameRestarts();
};

namespace {

// The groups of a "CMD_postscores": "slot total round" each.
QStringList scoregroups(const QString &message)
{
    // The numeric fields are cut into groups of three. The loop needs i + 2 in range, so leftover
    // fields are dropped: 18 fields give six groups, and 19 or 20 still give six.
    const QList<int> f = fieldsof(message);
    QStringList groups;
    for (int i = 0; i + 2 < f.size(); i += 3)
        groups << QStringLiteral("%1 %2 %3").arg(f[i]).arg(f[i + 1]).arg(f[i + 2]);
    return groups;
}

// Plays rounds until the game is over: every seat in `players` clears its board each round.
void playout(MatchFixture &f, const QList<int> &players)
{
    // The guard caps the loop at 10000 passes, so a game that never ends fails the later
    // comparisons instead of hanging. The loop stops as soon as gamerunning drops.
    for (int guard = 0; guard < 10000 && f.match.gamerunning; ++guard) {
        // While a round is in play, every listed seat clears its board. If that ended the round,
        // the next pass sees the pause phase and only ticks.
        if (f.match.roundphase == 1) {
            for (int s : players)
                f.clearboard(s);
            if (f.match.roundphase == 1) // someone did not clear: let the clock end the round
                f.tick(1);
        } else {
            // The pause only needs the clock to run until the next round starts.
            f.tick(1);
        }
    }
}

} // namespace

// Each row pairs a variant with the round count the host announces for it: variant 1 gives 3
// rounds and variant 2 gives 6.
void tst_rounds::gameAnnouncesItsRounds_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<int>("rounds");
    QTest::newRow("normal") << 1 << 3;
    QTest::newRow("classic") << 2 << 6;
}

void tst_rounds::gameAnnouncesItsRounds()
{
    QFETCH(int, variant);
    QFETCH(int, rounds);
    MatchFixture f;
    f.seat(1);
    // Message builds the startgame with an empty last field. The host echoes it to the sender with
    // the round count appended, as the next line expects.
    f.match.dispatch(1, Message(cmd::startgame).add("P1").add(variant).add("").text());
    QCOMPARE(f.out.to(1).first(), QStringLiteral("CMD_startgame+P1+%1+%2+").arg(variant).arg(rounds));
    playout(f, {1});
    QStringList expected;
    // One nextplayer per round, numbered from 1. For the normal row that is rounds 1, 2 and 3. The
    // lone seat cleared every board, so it is named the winner.
    for (int r = 1; r <= rounds; ++r)
        expected << QStringLiteral("CMD_nextplayer+%1+1").arg(r);
    QCOMPARE(f.out.to(1, cmd::nextplayer), expected);
    QCOMPARE(f.out.to(1, cmd::winner), QStringList{"CMD_winner+P1"});
}

void tst_rounds::roundTimesOut()
{
    MatchFixture f;
    f.seat(3); // seats 1 and 2 play, 3 leaves before the end
    f.match.dispatch(1, "CMD_startgame+P1+1+");
    f.clearboard(1); // finished early: still told of the time-out
    f.playlegal(2);
    f.playlegal(2);
    // Seat 3 leaves in mid-round, so only seats 1 and 2 get a turnover at the time-out.
    f.match.connectionClosed(3);
    const tplayer &p1 = f.match.players[1];
    const tplayer &p2 = f.match.players[2];
    // A round's score is roundscore plus trailscore. It is read before the time-out because the
    // round end moves it into totalscore and zeroes roundscore.
    const int round1 = p1.roundscore + p1.trailscore;
    const int round2 = p2.roundscore + p2.trailscore;
    f.tick(Match::roundseconds);
    QCOMPARE(f.match.roundphase, 1); // the 93rd tick ends it
    // Clearing the record here leaves only the round-end messages for the checks below.
    f.out.clear();
    f.tick(1);

    // Each remaining seat gets only its own turnover, with its round score in both score fields.
    QCOMPARE(f.out.to(1, cmd::turnover), QStringList{QStringLiteral("CMD_turnover+1+%1+%1+3").arg(round1)});
    QCOMPARE(f.out.to(2, cmd::turnover), QStringList{QStringLiteral("CMD_turnover+2+%1+%1+3").arg(round2)});
    QCOMPARE(f.out.count(cmd::turnover), 2);
    const QStringList scores = f.out.to(1, cmd::postscores);
    QCOMPARE(scores.size(), 1);
    // postscores lists all six seats as slot, total and round. Seat 3 never played and seats 4 to
    // 6 are empty, so they show zeros.
    QCOMPARE(scoregroups(scores.first()), (QStringList{QStringLiteral("1 %1 %1").arg(round1),
                                                       QStringLiteral("2 %1 %1").arg(round2), "3 0 0", "4 0 0",
                                                       "5 0 0", "6 0 0"}));
    // The order at a time-out is fixed: turnover, then postscores, then the replay trio.
    QCOMPARE(f.out.names(1), (QStringList{"turnover", "postscores", "resettiles", "resetbonus", "thepath"}));
    QCOMPARE(f.out.names(2), (QStringList{"turnover", "postscores", "resettiles", "resetbonus", "thepath"}));
    QCOMPARE(p1.totalscore, round1);
    QCOMPARE(p1.roundscore, 0);

    // The pause: 40 ticks, the next round on the 41st.
    QCOMPARE(f.match.roundphase, 2);
    // Match::pathpause ticks keep the pause going. Only the tick after them starts round 2,
    // announced as nextplayer with round 2.
    f.tick(Match::pathpause);
    QCOMPARE(f.match.roundphase, 2);
    f.out.clear();
    f.tick(1);
    QCOMPARE(f.match.roundphase, 1);
    QCOMPARE(f.out.to(1).first(), QString("CMD_nextplayer+2+1"));
    QVERIFY(f.match.clockRunning());
}

void tst_rounds::roundEndsWhenEveryBoardIsCleared()
{
    MatchFixture f;
    f.seat(3);
    f.match.dispatch(1, "CMD_startgame+P1+2+");
    f.match.dispatch(3, "CMD_justwatch+3+1"); // a watching seat still counts
    f.clearboard(1);
    f.clearboard(2);
    f.out.clear();
    QCOMPARE(f.match.roundphase, 1);
    // Ticks while one board is still open show that the round waits for the last seat rather than
    // ending.
    f.tick(5);
    f.clearboard(3);

    const tplayer &p3 = f.match.players[3];
    // Only seat 3, the last to clear, gets its turnover after the clear. Its message carries
    // p3.next where a time-out turnover carries the round score.
    QCOMPARE(f.out.to(3, cmd::turnover), QStringList{QStringLiteral("CMD_turnover+3+%1+0+2").arg(p3.next)});
    QCOMPARE(f.out.count(cmd::turnover), 1);
    // Six score messages to every connection, the k-th with seats 1..k.
    for (int s = 1; s <= 3; ++s) {
        const QStringList scores = f.out.to(s, cmd::postscores);
        QCOMPARE(scores.size(), 6);
        for (int k = 0; k < 6; ++k)
            QCOMPARE(scoregroups(scores[k]).size(), k + 1);
        // The unseated slots 4 to 6 are always listed with zeros.
        QCOMPARE(scoregroups(scores[5]).mid(3), (QStringList{"4 0 0", "5 0 0", "6 0 0"}));
        const QStringList names = f.out.names(s);
        // The replay messages follow right after the sixth postscores.
        QCOMPARE(names.mid(names.indexOf("postscores") + 6), (QStringList{"resettiles", "resetbonus", "thepath"}));
    }
    // All three played the same deal alike: the same scores, each with the clear-board bonus.
    const QStringList last = scoregroups(f.out.to(1, cmd::postscores).last());
    const int total = f.match.players[1].totalscore;
    QVERIFY(total > 200);
    QCOMPARE(last.mid(0, 3), (QStringList{QStringLiteral("1 %1 %1").arg(total), QStringLiteral("2 %1 %1").arg(total),
                                          QStringLiteral("3 %1 %1").arg(total)}));
    QCOMPARE(f.match.roundphase, 2);
    // The round ended early, so seconds starts the pause at the full path pause.
    QCOMPARE(f.match.seconds, Match::pathpause);
}

void tst_rounds::aLeaverDoesNotHoldTheRoundUp()
{
    MatchFixture f;
    f.seat(2);
    f.match.dispatch(1, "CMD_startgame+P1+1+");
    f.playlegal(2);
    // Seat 2 leaves after one move. Seat 1 clearing its board alone then ends the round, as the
    // phase check shows.
    f.match.connectionClosed(2);
    f.clearboard(1);
    QCOMPARE(f.match.roundphase, 2);
    // The round still sends six growing postscores, as a round with every seat present does.
    QCOMPARE(f.out.to(1, cmd::postscores).size(), 6);
    // Its points are banked and listed, though it can no longer win.
    QVERIFY(f.match.players[2].totalscore > 0);
}

void tst_rounds::thePathIsTheBestSeatsMoves()
{
    MatchFixture f;
    f.seat(2);
    f.match.dispatch(1, "CMD_startgame+P1+1+");
    // The dealt settiles and setbonus are kept so that the replay layers can be compared with the
    // deal.
    const QString settiles = f.out.to(1, cmd::settiles).first();
    const QString setbonus = f.out.to(1, cmd::setbonus).first();
    f.playlegal(1);
    f.out.clear();
    f.clearboard(2); // the better round
    const tplayer &best = f.match.players[2];
    QStringList clicks;
    // Each removetile sent to the best seat becomes a click line: "f" followed by fields 1, 2, 3
    // and 5. This is the shape the path's click entries take.
    for (const QString &m : f.out.to(2, cmd::removetile)) {
        const QList<int> v = fieldsof(m);
        clicks << QStringLiteral("f %1 %2 %3 %4").arg(v[1]).arg(v[2]).arg(v[3]).arg(v[5]);
    }
    // The round score is read before the time-out moves it into the total.
    const int roundscore = best.roundscore + best.trailscore;
    f.tick(Match::roundseconds + 1);

    // mid(12) drops the "CMD_settiles" prefix, so resettiles must repeat the deal's fields
    // exactly.
    QCOMPARE(f.out.to(1, cmd::resettiles), QStringList{"CMD_resettiles" + settiles.mid(12)});
    const QStringList resetbonus = f.out.to(1, cmd::resetbonus);
    QCOMPARE(resetbonus.size(), 1);
    // The bonus layer holds 36 cells, a 6 by 6 board, with three fields each.
    QCOMPARE(fieldsof(resetbonus.first()).size(), 36 * 3);
    // Every bonus of the deal is in its layer, as dealt.
    const QList<int> dealt = fieldsof(setbonus);
    const QList<int> layer = fieldsof(resetbonus.first());
    for (int i = 0; i < dealt.size(); i += 3)
        QCOMPARE(layer[(dealt[i] * 6 + dealt[i + 1]) * 3 + 2], dealt[i + 2]);

    const QStringList path = f.out.to(1, cmd::thepath);
    QCOMPARE(path.size(), 1);
    // The path names the seat with the best round, P2, and ends with "s" and that round's score.
    QVERIFY(path.first().startsWith("CMD_thepath+P2+"));
    QVERIFY(path.first().endsWith(QStringLiteral("+s+%1+").arg(roundscore)));
    // mid(15) skips "CMD_thepath+P2+", leaving only the entries.
    const QStringList fields = path.first().mid(15).split('+');
    QStringList clicked;
    int entries = 0;
    // Entries are eight fields long and start with "f" or "t". The loop stops at the first other
    // tag, such as the closing "s". Only "f" entries whose next field is not -1 count as clicks,
    // compared by their first five fields.
    for (int i = 0; i + 7 < fields.size() && (fields[i] == "f" || fields[i] == "t"); i += 8, ++entries) {
        if (fields[i] == "f" && fields[i + 1] != "-1")
            clicked << QStringList{fields[i], fields[i + 1], fields[i + 2], fields[i + 3], fields[i + 4]}.join(' ');
    }
    // There is one entry for each of the 36 board cells.
    QCOMPARE(entries, 36);
    QCOMPARE(clicked, clicks);
    // The best seat gets the same path as everyone else.
    QCOMPARE(f.out.to(2, cmd::thepath), path);
}

void tst_rounds::winnersPathOffShortensThePause()
{
    MatchFixture f;
    // With winnersPath off, no thepath goes out and the pause lasts Match::shortpause ticks.
    // resettiles and resetbonus are still sent once.
    f.out.winnersPath = false;
    f.seat(1);
    f.match.dispatch(1, "CMD_startgame+P1+1+");
    f.playlegal(1);
    f.tick(Match::roundseconds + 1);
    QCOMPARE(f.out.count(cmd::thepath), 0);
    QCOMPARE(f.out.count(cmd::resettiles), 1);
    QCOMPARE(f.out.count(cmd::resetbonus), 1);
    f.tick(Match::shortpause);
    QCOMPARE(f.match.roundphase, 2);
    f.tick(1);
    QCOMPARE(f.match.roundphase, 1);
    QCOMPARE(f.match.roundcounter, 2);
}

void tst_rounds::nobodyScoredSendsNoPath()
{
    MatchFixture f;
    f.seat(2);
    f.match.dispatch(1, "CMD_startgame+P1+1+");
    f.tick(Match::roundseconds + 1);
    // Each of the two seats gets one postscores. With nothing scored, all three replay messages
    // are skipped.
    QCOMPARE(f.out.count(cmd::postscores), 2);
    QCOMPARE(f.out.count(cmd::resettiles) + f.out.count(cmd::resetbonus) + f.out.count(cmd::thepath), 0);
}

void tst_rounds::tieAddsRoundsUntilOneLeads()
{
    MatchFixture f;
    f.seat(2);
    f.match.dispatch(1, "CMD_startgame+P1+1+");
    // Both seats play the same deal the same way: tied after round 3.
    for (int round = 1; round <= 3; ++round) {
        f.clearboard(1);
        f.clearboard(2);
        QCOMPARE(f.match.roundphase, 2);
        // Match::pathpause + 1 ticks run out the pause and start the next round.
        f.tick(Match::pathpause + 1);
    }
    QCOMPARE(f.match.players[1].totalscore, f.match.players[2].totalscore);
    QCOMPARE(f.out.count(cmd::winner), 0);
    // After three tied rounds no winner goes out, and a fourth round is announced.
    QCOMPARE(f.out.to(1, cmd::nextplayer).last(), QString("CMD_nextplayer+4+1"));
    QVERIFY(f.match.gamerunning);

    // Round 4: only seat 2 plays; the time-out names it at once.
    f.playlegal(2);
    // The first time-out with a single leader names it, then stops the game and the clock.
    f.tick(Match::roundseconds + 1);
    QCOMPARE(f.out.to(1, cmd::winner), QStringList{"CMD_winner+P2"});
    QCOMPARE(f.out.names(1).last(), QString("winner"));
    QVERIFY(!f.match.gamerunning);
    QVERIFY(!f.match.clockRunning());
}

void tst_rounds::soloGame_data()
{
    QTest::addColumn<int>("variant");
    QTest::newRow("normal") << 1;
    QTest::newRow("classic") << 2;
}

void tst_rounds::soloGame()
{
    QFETCH(int, variant);
    // Mirrors the round counts of gameAnnouncesItsRounds_data.
    const int rounds = variant == 2 ? 6 : 3;
    MatchFixture f;
    f.seat(1);
    f.match.dispatch(1, Message(cmd::startgame).add("P1").add(variant).add("").text());
    // Nothing scored: the last round passes without a winner.
    for (int round = 1; round <= rounds; ++round)
        f.tick(Match::roundseconds + 1 + Match::pathpause + 1);
    // Each pass ran one round and its pause, so the counter has passed the announced rounds while
    // the game goes on.
    QCOMPARE(f.match.roundcounter, rounds + 1);
    QVERIFY(f.match.gamerunning);
    // One tile in the extra round wins it at its time-out.
    f.playlegal(1);
    f.tick(Match::roundseconds + 1);
    QCOMPARE(f.out.to(1, cmd::winner), QStringList{"CMD_winner+P1"});
    QVERIFY(!f.match.clockRunning());
    // After the game the clock is still and clicks are not resolved.
    const tplayer before = f.match.players[1];
    f.out.clear();
    f.tick(100);
    f.playlegal(1);
    QVERIFY(f.out.sent.empty());
    QVERIFY(f.match.players[1] == before);
}

void tst_rounds::startgameDuringAGameRestarts()
{
    MatchFixture f;
    f.seat(2);
    f.match.dispatch(1, "CMD_startgame+P1+1+");
    f.clearboard(1);
    f.clearboard(2);
    f.tick(Match::pathpause + 1);
    QCOMPARE(f.match.roundcounter, 2);
    // Seat 2 is set watching before the restart, so the restart can be seen to clear justwatch.
    f.match.dispatch(2, "CMD_justwatch+2+1");
    QVERIFY(f.match.players[1].totalscore > 0);
    f.out.clear();
    // A second startgame in mid-game resets the round counter, the variant, the scores, the move
    // counts and the watching flags.
    f.match.dispatch(1, "CMD_startgame+P1+2+");
    QCOMPARE(f.match.roundcounter, 1);
    QCOMPARE(f.match.variant, 2);
    QCOMPARE(f.out.to(2, cmd::nextplayer), QStringList{"CMD_nextplayer+1+2"});
    for (int s : {1, 2}) {
        QCOMPARE(f.match.players[s].totalscore, 0);
        QCOMPARE(f.match.players[s].justwatch, std::uint8_t(0));
        QCOMPARE(f.match.players[s].movecount, 0);
    }
}

QTEST_APPLESS_MAIN(tst_rounds)
#include "tst_rounds.moc"
