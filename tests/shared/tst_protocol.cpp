/*
 * Checks the shared text protocol at three levels: strict integer conversion with toInt, building
 * messages with Message and cutting them with splitMessage and FieldCutter, and splitting a byte
 * stream into messages with Framer. The round-trip table passes each wire string to the parse of
 * the message struct with the matching name and compares the rewritten text with the input, so
 * parse and text must be exact inverses. Refusal rows expect ConversionError to escape parse.
 * ThePath::parseReadable is checked for keeping the moves it read before a bad field.
 */
#include "commands.h"
#include "fields.h"
#include "framer.h"
#include "message.h"
#include "messages.h"

#include <QTest>

// Message building, field cutting and stream framing: the text layer every
// side of the game shares.
class tst_protocol : public QObject {
    Q_OBJECT

private slots:
    void strictIntegerConversion_data();
    void strictIntegerConversion();
    void messageWithoutFieldsKeepsItsPlus();
    void lastFieldKeepsItsPlusSigns();
    void splitAtFirstPlus_data();
    void splitAtFirstPlus();
    void framingCutsAtTerminator_data();
    void framingCutsAtTerminator();
    void frameDropsStrayTerminators();
    void unterminatedFloodIsNoticed();
    void everyMessageRoundTrips_data();
    void everyMessageRoundTrips();
    void fieldsLandWhereTheyBelong();
    void badNumberRefusesTheMessage_data();
    void badNumberRefusesTheMessage();
    void pathKeepsWhatWasReadableBeforeABadField();
};

// Rows cover the edges toInt must reject: any byte besides one leading minus and digits, an empty
// or sign-only string, a leading plus, and 2147483648, one past the largest 32-bit int. Valid rows
// carry the expected value. Invalid rows carry a 0 that is never compared.
void tst_protocol::strictIntegerConversion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("value");
    QTest::newRow("plain") << "12" << true << 12;
    QTest::newRow("negative") << "-1" << true << -1;
    QTest::newRow("zero") << "0" << true << 0;
    QTest::newRow("largest") << "2147483647" << true << 2147483647;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("trailing letters") << "12a" << false << 0;
    QTest::newRow("leading blank") << " 3" << false << 0;
    QTest::newRow("trailing blank") << "3 " << false << 0;
    QTest::newRow("plus sign") << "+3" << false << 0;
    QTest::newRow("overflow") << "2147483648" << false << 0;
    QTest::newRow("minus alone") << "-" << false << 0;
}

void tst_protocol::strictIntegerConversion()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, value);
    // Every row is ASCII, so the UTF-8 bytes from toStdString are the same characters toInt sees.
    const std::string bytes = text.toStdString();
    // A valid row must return its value; an invalid row must throw ConversionError rather than
    // return any default.
    if (valid)
        QCOMPARE(toInt(bytes), value);
    else
        QVERIFY_THROWS_EXCEPTION(ConversionError, toInt(bytes));
}

void tst_protocol::messageWithoutFieldsKeepsItsPlus()
{
    // A message with no fields still ends in '+' after its name. An empty string field adds a '+'
    // with nothing after it, so 'CMD_loadstats+2+' carries two fields, the second empty.
    QCOMPARE(Message(cmd::full).text(), std::string("CMD_full+"));
    QCOMPARE(Message(cmd::error).add(3).text(), std::string("CMD_error+3"));
    QCOMPARE(Message(cmd::loadstats).add(2).add("").text(), std::string("CMD_loadstats+2+"));
}

void tst_protocol::lastFieldKeepsItsPlusSigns()
{
    // The last field is written unescaped, so its own '+' signs go out as they are and must be
    // taken whole on the way back.
    const std::string text = Message(cmd::chat).add(3).add("a+b=c|clRed").text();
    const SplitMessage split = splitMessage(text);
    QCOMPARE(split.name, std::string_view("CMD_chat"));
    // FieldCutter reads from the front: number() takes the text up to the next '+' as an integer,
    // and remainder() returns everything left, '+' signs included.
    FieldCutter cut(split.rest);
    QCOMPARE(cut.number(), 3);
    QCOMPARE(cut.remainder(), std::string_view("a+b=c|clRed"));
}

// The name is everything before the first '+', and the rest is everything after it. With no '+' at
// all, the name is empty and the whole text is the rest, so a bare command name matches no message
// struct.
void tst_protocol::splitAtFirstPlus_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("rest");
    QTest::newRow("fields") << "CMD_error+3" << "CMD_error" << "3";
    QTest::newRow("no fields") << "CMD_full+" << "CMD_full" << "";
    QTest::newRow("no plus") << "CMD_full" << "" << "CMD_full";
    QTest::newRow("empty") << "" << "" << "";
}

void tst_protocol::splitAtFirstPlus()
{
    QFETCH(QString, message);
    QFETCH(QString, name);
    QFETCH(QString, rest);
    const std::string bytes = message.toStdString();
    const SplitMessage split = splitMessage(bytes);
    QCOMPARE(QString::fromStdString(std::string(split.name)), name);
    QCOMPARE(QString::fromStdString(std::string(split.rest)), rest);
}

// Each row lists the chunks as they arrive, the complete messages expected in order, and the bytes
// the framer still holds. Two terminators in a row yield an empty message rather than being
// skipped. Text after the last terminator stays pending until a later feed.
void tst_protocol::framingCutsAtTerminator_data()
{
    QTest::addColumn<QStringList>("reads");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("left");
    // "#" stands for the 0xFF terminator.
    QTest::newRow("two in one read") << QStringList{"A+1#B+2#"} << QStringList{"A+1", "B+2"} << "";
    QTest::newRow("split over two reads") << QStringList{"CMD_sel", "ecttile+1+2+3#"}
                                          << QStringList{"CMD_selecttile+1+2+3"} << "";
    QTest::newRow("two terminators in a row") << QStringList{"A+##"} << QStringList{"A+", ""} << "";
    QTest::newRow("end and start") << QStringList{"A+1#B+"} << QStringList{"A+1"} << "B+";
    QTest::newRow("nothing complete") << QStringList{"A+1"} << QStringList{} << "A+1";
}

void tst_protocol::framingCutsAtTerminator()
{
    QFETCH(QStringList, reads);
    QFETCH(QStringList, messages);
    QFETCH(QString, left);
    Framer framer;
    std::deque<std::string> queue;
    for (const QString &read : reads) {
        std::string bytes = read.toStdString();
        // The '#' in the rows is rewritten into Framer::Terminator byte by byte, so the rows can
        // be written as readable text.
        for (char &c : bytes)
            if (c == '#')
                c = Framer::Terminator;
        // feed appends each completed message to the shared queue and keeps the unfinished tail.
        // That is why the second row completes only on its second read.
        framer.feed(bytes, queue);
    }
    QStringList got;
    for (const std::string &m : queue)
        got << QString::fromStdString(m);
    QCOMPARE(got, messages);
    QCOMPARE(QString::fromStdString(framer.pending()), left);
}

void tst_protocol::frameDropsStrayTerminators()
{
    // frame removes every terminator inside the text and appends exactly one at the end. Typed
    // text holding that byte therefore reaches the other side as one message, not two.
    const std::string typed = std::string("hi") + Framer::Terminator + "there";
    QCOMPARE(Framer::frame(typed), std::string("hithere") + Framer::Terminator);
}

void tst_protocol::unterminatedFloodIsNoticed()
{
    Framer framer;
    std::deque<std::string> queue;
    // Exactly MaxPending bytes without a terminator is still within the limit. One more byte sets
    // overflowed(), and the queue stays empty because no message was ever completed.
    framer.feed(std::string(Framer::MaxPending, 'x'), queue);
    QVERIFY(!framer.overflowed());
    framer.feed("y", queue);
    QVERIFY(framer.overflowed());
    QVERIFY(queue.empty());
}

namespace {

// Reads the text after the command name into the message struct of that name
// and writes it back; nothing for a name no struct of `Messages` carries.
template <typename... Messages>
std::optional<std::string> reread(std::string_view wire)
{
    const SplitMessage split = splitMessage(wire);
    std::optional<std::string> again;
    ((split.name == Messages::name && !again ? void(again = Messages::parse(split.rest).text()) : void()), ...);
    return again;
}

using namespace msg;
// Host and players use different structs for the same command name, as the chat, action, startgame
// and phrase rows show. Each side therefore gets its own list, checked against the wire strings
// that side receives.
constexpr auto rereadToHost = reread<LoginInfo, KickHim, ChatRequest, ActionRequest, StartGameRequest, JustWatch,
                                     SelectTile, PhraseRequest>;
constexpr auto rereadToPlayer = reread<SendLoginInfo, Chat, Action, NewPlayerInfo, HaveWrongVersion, WrongVersion,
                                       ExistingPlayers, PlayerDisconnected, StartGame, NextPlayer, Winner, Full,
                                       JustWatching, SetTiles, SetNextTile, Error, RemoveTile, SetBonus, TurnOver,
                                       Bombed, Phrase, SetNNTile, PostScores, LoadStats, ResetTiles, ThePath,
                                       ResetBonus>;

// Builds a thepath message with two written moves and 34 filler moves (k from 3 to 36), 36 moves
// in all, each a kind letter and seven numbers. It ends with the s marker, a round score of 10 and
// an empty last field.
std::string paddedPath()
{
    std::string path = "CMD_thepath+Ann+f+0+0+0+10+10+3+4+t+1+0+0+0+10+3+4";
    for (int k = 3; k <= 36; ++k)
        path += "+f+-1+-1+-1+-1+-1+2+5";
    return path + "+s+10+";
}

} // namespace

// Each wire string must come back out byte for byte. Rows whose text fields hold '+', such as the
// login name and the startgame starter, check that those signs survive. 'bombed nothing left'
// checks that the cell list may be empty.
void tst_protocol::everyMessageRoundTrips_data()
{
    QTest::addColumn<bool>("toHost");
    QTest::addColumn<QString>("wire");
    QTest::newRow("logininfo") << true << "CMD_logininfo+2+1.0.8+Do+ra";
    QTest::newRow("kickhim") << true << "CMD_kickhim+1+4+";
    QTest::newRow("chat request") << true << "CMD_chat+3+a+b=c|clRed";
    QTest::newRow("action request") << true << "CMD_action+3+waves|$00FF00";
    QTest::newRow("startgame request") << true << "CMD_startgame+Ann+2+";
    QTest::newRow("justwatch") << true << "CMD_justwatch+5+1";
    QTest::newRow("selecttile") << true << "CMD_selecttile+1+5+0";
    QTest::newRow("phrase request") << true << "CMD_phrase+2+ says: Nice!|clNavy";
    QTest::newRow("sendlogininfo") << false << "CMD_sendlogininfo+7";
    QTest::newRow("chat") << false << "CMD_chat+Ann chats: hi+there|clRed";
    QTest::newRow("action") << false << "CMD_action+Ann waves|clRed";
    QTest::newRow("newplayerinfo") << false << "CMD_newplayerinfo+3+Bo+b";
    QTest::newRow("havewrongversion") << false << "CMD_havewrongversion+Bob";
    QTest::newRow("wrongversion") << false << "CMD_wrongversion+";
    QTest::newRow("existingplayers") << false << "CMD_existingplayers+1+Ann";
    QTest::newRow("playerdisconnected") << false << "CMD_playerdisconnected+8+Spy";
    QTest::newRow("startgame") << false << "CMD_startgame+A+n+2+6+";
    QTest::newRow("nextplayer") << false << "CMD_nextplayer+4+2";
    QTest::newRow("winner") << false << "CMD_winner+Ann";
    QTest::newRow("full") << false << "CMD_full+";
    QTest::newRow("justwatching") << false << "CMD_justwatching+2+2";
    QTest::newRow("settiles") << false << "CMD_settiles+0+0+1+0+1+6+5+5+3";
    QTest::newRow("setnexttile") << false << "CMD_setnexttile+6+2";
    QTest::newRow("error") << false << "CMD_error+3";
    QTest::newRow("removetile") << false << "CMD_removetile+1+2+3+4+90+40+-10";
    QTest::newRow("setbonus") << false << "CMD_setbonus+4+4+1+0+5+2";
    QTest::newRow("turnover") << false << "CMD_turnover+1+320+1200+3";
    QTest::newRow("bombed") << false << "CMD_bombed+1+9+450+90+0+1+1+2+1+1+2";
    QTest::newRow("bombed nothing left") << false << "CMD_bombed+1+9+450+90+0";
    QTest::newRow("phrase") << false << "CMD_phrase+Ann  says: Nice!|clNavy";
    QTest::newRow("setnntile") << false << "CMD_setnntile+5";
    QTest::newRow("postscores") << false << "CMD_postscores+1+300+120+2+0+0";
    QTest::newRow("loadstats") << false << "CMD_loadstats+2+";
    QTest::newRow("resettiles") << false << "CMD_resettiles+0+0+1+5+5+6";
    QTest::newRow("thepath") << false << QString::fromStdString(paddedPath());
    QTest::newRow("resetbonus") << false << "CMD_resetbonus+0+0+0+0+1+2";
}

void tst_protocol::everyMessageRoundTrips()
{
    QFETCH(bool, toHost);
    QFETCH(QString, wire);
    const std::string bytes = wire.toStdString();
    // An unmatched name gives an empty optional, which fails with the message below before any
    // comparison.
    const std::optional<std::string> again = toHost ? rereadToHost(bytes) : rereadToPlayer(bytes);
    QVERIFY2(again, "no message struct carries this command");
    QCOMPARE(QString::fromStdString(*again), wire);
}

void tst_protocol::fieldsLandWhereTheyBelong()
{
    // parse takes only the text after the command name and its '+'. The name keeps its '+', so
    // '4+1.0.8+Do+ra' yields three fields, not four.
    const LoginInfo login = LoginInfo::parse("4+1.0.8+Do+ra");
    QCOMPARE(login.slot, 4);
    QCOMPARE(login.version, std::string("1.0.8"));
    QCOMPARE(login.playername, std::string("Do+ra"));

    // A "+" in the starter's name must not take the place of the variant.
    const StartGameRequest request = StartGameRequest::parse("A+n+2+");
    QCOMPARE(request.starter, std::string("A+n"));
    QCOMPARE(request.variant, 2);
    const StartGame start = StartGame::parse("A+n+2+6+");
    QCOMPARE(start.starter, std::string("A+n"));
    QCOMPARE(start.variant, 2);
    QCOMPARE(start.rounds, 6);

    // All seven numbers land in order, and a negative total score is accepted.
    const RemoveTile move = RemoveTile::parse("1+2+3+4+90+40+-10");
    QCOMPARE((std::array{move.slot, move.x, move.y, move.link, move.trailscore, move.tilescore, move.totalscore}),
             (std::array{1, 2, 3, 4, 90, 40, -10}));
    // After the first five numbers, the rest pair up into cells, so '1+1+2+1' gives the cells
    // {1,1} and {2,1}.
    const Bombed blast = Bombed::parse("1+9+450+90+0+1+1+2+1");
    QCOMPARE((std::array{blast.link, blast.trailscore, blast.tilescore, blast.totalscore}), (std::array{9, 450, 90, 0}));
    QCOMPARE(blast.cells, (std::vector<Cell>{{1, 1}, {2, 1}}));
    const TurnOver over = TurnOver::parse("1+320+1200+3");
    QCOMPARE(over.reason, TurnOver::timedOut);
    QCOMPARE(over.totalscore, 1200);
    // Seats come in threes: '1+300+120+2+0+0' gives {1,300,120} and {2,0,0}.
    QCOMPARE(PostScores::parse("1+300+120+2+0+0").seats, (std::vector<SeatScore>{{1, 300, 120}, {2, 0, 0}}));
    QCOMPARE(SetTiles::parse("5+0+3").cells, (CellCodes{{5, 0, 3}}));
    // saying builds a phrase request with ' says: ' put before the given text.
    QCOMPARE(PhraseRequest::saying(2, "Hi|clRed").text(), std::string("CMD_phrase+2+ says: Hi|clRed"));

    // ThePath::name.size() + 1 skips the command name and its '+', leaving only the fields that
    // parse expects.
    const ThePath path = ThePath::parse(paddedPath().substr(ThePath::name.size() + 1));
    QCOMPARE(path.playername, std::string("Ann"));
    QCOMPARE(int(path.moves.size()), 36);
    QCOMPARE(path.moves[1].kind, std::string("t"));
    QCOMPARE(path.moves[1].score, std::string("10"));
    QCOMPARE(path.moves[35].x, -1);
    // roundscore holds a value only because the path ends with the s field; a path cut off earlier
    // leaves it empty.
    QCOMPARE(path.roundscore, std::optional<std::string>("10"));

    // The zero-initialised Board yields one code per square, six per first index. layer[5][0]
    // lands at index 5*6+0 = 30, and index 1 is square {0,1} with code 0.
    Board layer{};
    layer[5][0] = 4;
    const CellCodes cells = layerCodes(layer);
    QCOMPARE(int(cells.size()), 36);
    QCOMPARE(cells[1], (CellCode{0, 1, 0}));
    QCOMPARE(cells[30], (CellCode{5, 0, 4}));
}

// The rows cover a field that is not an integer, a field missing at the end, an odd count in a
// paired list, and a number too large for int. Each must make parse throw ConversionError.
void tst_protocol::badNumberRefusesTheMessage_data()
{
    QTest::addColumn<bool>("toHost");
    QTest::addColumn<QString>("wire");
    QTest::newRow("selecttile letter") << true << "CMD_selecttile+1+x+2";
    QTest::newRow("selecttile short") << true << "CMD_selecttile+1+2";
    QTest::newRow("logininfo slot") << true << "CMD_logininfo+one+1.0.8+Ann";
    QTest::newRow("startgame request variant") << true << "CMD_startgame+Ann+x+";
    QTest::newRow("startgame rounds missing") << false << "CMD_startgame+2+";
    QTest::newRow("removetile short") << false << "CMD_removetile+1+2+3+4+90+40";
    QTest::newRow("bombed half a cell") << false << "CMD_bombed+1+9+450+90+0+1";
    QTest::newRow("postscores half a seat") << false << "CMD_postscores+1+300";
    QTest::newRow("settiles overflow") << false << "CMD_settiles+0+0+99999999999";
    QTest::newRow("thepath bad cell") << false << "CMD_thepath+Ann+f+a+0+0+10+10+3+4+s+10+";
}

void tst_protocol::badNumberRefusesTheMessage()
{
    QFETCH(bool, toHost);
    QFETCH(QString, wire);
    const std::string bytes = wire.toStdString();
    if (toHost)
        QVERIFY_THROWS_EXCEPTION(ConversionError, rereadToHost(bytes));
    else
        QVERIFY_THROWS_EXCEPTION(ConversionError, rereadToPlayer(bytes));
}

// parseReadable reports failure through the error string instead of throwing. It returns the moves
// read before the bad field: the first move is kept, the second, with its 'x', is dropped, and the
// round score after it is never reached.
void tst_protocol::pathKeepsWhatWasReadableBeforeABadField()
{
    std::string error;
    const ThePath path = ThePath::parseReadable("Ann+f+0+0+0+10+10+3+4+f+1+x+0+20+30+3+4+s+30+", error);
    QVERIFY(!error.empty());
    QCOMPARE(int(path.moves.size()), 1);
    QCOMPARE(path.moves[0].tilescore, std::string("10"));
    QVERIFY(!path.roundscore);
}

QTEST_APPLESS_MAIN(tst_protocol)
#include "tst_protocol.moc"
