/*
 * Builds the eight help pages as translated HTML, once, and hands them out in a fixed order that
 * both the page list and the in-text "page:N" links index into. Each page is one translatable
 * string in the "HelpPages" context. The Images and Tile Sets pages are templates whose "%1"
 * receives rows assembled from separately translated names. Image cells use the "piece:N" and
 * "bonus:N" names that HelpBrowser turns into tile pictures. Because the vector is a
 * function-local static, the texts are translated with whatever translators are installed at the
 * first call.
 */
#include "helpform.h"

#include <QCoreApplication>

namespace {

// The multi-argument arg() fills %1 to %3 in a single pass, so a "%" inside a translated name or
// meaning is not taken for a placeholder. The 48-pixel size matches the cells HelpBrowser draws,
// and HelpBrowser::loadResource resolves the src rather than looking it up as a file.
QString tileRow(const QString &picture, const QString &name, const QString &meaning)
{
    return QStringLiteral("<tr><td><img src='%1' width='48' height='48'></td><td><b>%2</b></td><td>%3</td></tr>")
        .arg(picture, name, meaning);
}

// The English source text is also the lookup key. translate() returns it unchanged when no
// installed catalogue has an entry for this exact text and context, so any edit to the English
// leaves other languages showing English until their catalogues are updated. The links "page:1" to
// "page:3" are row numbers in helpPages(); Thelp's anchorClicked handler turns the path into a
// row, so reordering the pages means renumbering them.
QString overview()
{
    return QCoreApplication::translate("HelpPages",
        "<h2>Quenzar</h2>"
        "<p>Quenzar is a tile-blasting game for one to six players. Up to three more people can "
        "join as <i>spies</i> and watch. Every seated player gets a board of 6 &times; 6 planets, "
        "and in every mission all players play <b>the same board at the same time</b>, each on "
        "his own copy.</p>"
        "<p>Blast the planet shown in the <b>Current</b> box. Blast the next one right beside the "
        "last (up, down, left, right or diagonally) and your <b>trail</b> grows: the first blast "
        "of a trail is worth 10 points, the second 20, the third 30, and so on. Transports, "
        "bombs and the 2x and 3x markers help the trail along. Empty the whole board for a "
        "bonus of 200 points.</p>"
        "<p>A game is a number of missions of 90 seconds each: three in the <b>Normal game</b>, "
        "six in the <b>Classic game</b>. The highest total wins. If the lead is tied after the "
        "last mission, extra missions are played until one player is ahead.</p>"
        "<p>After each mission the best player's mission is replayed for everyone: the "
        "<b>Winner's Path</b>.</p>"
        "<p>Read on: <a href='page:1'>Connecting</a>, <a href='page:2'>Game Play</a>, "
        "<a href='page:3'>Scoring</a>.</p>");
}

// This page has no links. The port number here and on the Documentation page is literal text in
// the string, not taken from any code, so it only changes when the string does.
QString connecting()
{
    return QCoreApplication::translate("HelpPages",
        "<h2>Connecting</h2>"
        "<h3>Playing alone</h3>"
        "<p>Start Quenzar without parameters. It hosts a game on your own computer, you join "
        "it as <i>You</i>, and the window that offers the lobby appears. Choose "
        "<b>File / Start Game</b> (or the start button) to begin.</p>"
        "<h3>Playing with others</h3>"
        "<p>The lobby starts Quenzar with three parameters: your name, the address of the "
        "host, and <tt>true</tt> to host the game or <tt>false</tt> to join it. You can "
        "start it the same way yourself:</p>"
        "<pre>quenzar Ann 192.0.2.7 false</pre>"
        "<p>The hosting player's Quenzar listens on TCP port <b>7772</b>. Players who join "
        "connect to that port, so the host's firewall and router must let it through. When "
        "the chat shows <i>You are Connected.</i> you are in.</p>"
        "<ul>"
        "<li>Six players get a seat; three more can watch as spies (<b>View / Spy List</b>). "
        "A tenth connection is told that the game is full.</li>"
        "<li>Only the host starts a game and chooses between the Normal and the Classic "
        "game. The host can also remove a player or set him to watch, from the pop-up menu "
        "on the player's name.</li>"
        "<li>All players must run the same version of Quenzar (see <b>Help / About</b>); "
        "the host is told when someone joins with another one.</li>"
        "<li>A player who joins during a game takes part from the next mission on.</li>"
        "<li>When the host leaves, the game ends for everyone.</li>"
        "</ul>");
}

// The page's one link, "page:3", opens Scoring. The list of link forms in its last paragraph is
// plain prose; nothing in this file ties it to how the chat finds links.
QString gamePlay()
{
    return QCoreApplication::translate("HelpPages",
        "<h2>Game Play</h2>"
        "<p>The <b>Current</b> box shows the planet you may blast now; the <b>Next</b> box "
        "shows the one that follows. Click a planet of the Current's colour. A click on "
        "another colour is an <i>Invalid Move</i> and costs you nothing but time. The "
        "Current only ever shows colours that are still on your board.</p>"
        "<h3>Trails</h3>"
        "<p>A blast right next to your previous one (any of the eight neighbours) continues "
        "your trail, and every further link is worth more. A blast anywhere else banks the "
        "trail's points and starts a new trail. The blast marks of the running trail stay on "
        "the board until a new trail begins.</p>"
        "<h3>Special cells</h3>"
        "<ul>"
        "<li><b>Transport</b> (a ship): a planet on a transport continues the trail from "
        "anywhere, and so does the click after it.</li>"
        "<li><b>Bomb</b>: blasting the bomb's planet blows up every planet around it. In the "
        "Normal game the bomb's planet continues the trail from anywhere, and after the "
        "explosion its cell acts as a transport for your next click. In the Classic game the "
        "bomb only continues a trail the usual way; afterwards it stays <i>armed</i>, and a "
        "click on the ring of cells two steps away from it continues the trail.</li>"
        "<li><b>2x</b> and <b>3x</b>: multiply the points (see <a href='page:3'>Scoring</a>).</li>"
        "<li><b>Multi-image</b>: in the Normal game it may turn up as your Current, and then "
        "any planet may be blasted. In the Classic game up to three multi-images lie on the "
        "board, and a multi-image planet may be blasted whatever the Current is.</li>"
        "</ul>"
        "<h3>Missions</h3>"
        "<p>A mission lasts 90 seconds. It ends for you when you have cleared your board or "
        "when the clock runs out, and for everybody when all have cleared their boards or "
        "time is up. Between missions the best mission is replayed in the <b>Winner's "
        "Path</b> panel (switch it off with <b>Options / Show Winner's Path</b>).</p>"
        "<p><b>Options / Just Watch</b> takes you out of the play while staying in the game.</p>"
        "<h3>Chat and phrases</h3>"
        "<p>Type into the line under the chat and press Enter. A line starting with "
        "<tt>/me</tt> is an action: <tt>/me waves</tt> shows <i>Ann waves</i>. The buttons "
        "P1 to P10 send your phrases into everybody's speech bubble; change them with "
        "<b>View / Phrase List</b>. Links starting with <tt>http://</tt>, "
        "<tt>https://</tt>, <tt>ftp://</tt>, <tt>mailto:</tt> or <tt>www.</tt> can be "
        "clicked; any other kind of link stays plain text and is never opened.</p>");
}

// The worked sum in the first paragraph, 10 + 20 + 30 + 40 = 100, is written into the text, not
// computed. The comparison table uses border and cellpadding attributes, which Qt's rich text
// supports. "&times;" is an HTML entity and has to stay one in translations.
QString scoring()
{
    return QCoreApplication::translate("HelpPages",
        "<h2>Scoring</h2>"
        "<p>The <i>n</i>-th blast of a trail is worth <i>n</i> &times; 10 points, so a trail of "
        "four blasts brings 10 + 20 + 30 + 40 = 100 points. The number that flashes on a "
        "blasted cell is that blast's points; the status line shows the trail so far. A trail "
        "is banked when it breaks and when the mission ends.</p>"
        "<table border='1' cellpadding='4' cellspacing='0'>"
        "<tr><th></th><th>Normal game</th><th>Classic game</th></tr>"
        "<tr><td><b>2x / 3x</b></td><td>doubles (triples) the trail's length and the whole "
        "trail score so far</td><td>doubles (triples) the points of that one blast; the next "
        "blasts of the trail build on the larger value</td></tr>"
        "<tr><td><b>Bomb</b></td><td>every planet it blows up lengthens the trail by one; the "
        "explosion then scores the new length &times; 10 for every planet it blew up and "
        "once more for the bomb; markers under those planets multiply the trail</td>"
        "<td>the bomb's own click scores nothing; the explosion scores the last blast's "
        "points (10 if the trail just began) for every planet it blew up and once more for "
        "the bomb; markers under those planets multiply them</td></tr>"
        "<tr><td><b>Next blast</b></td><td>(length + 1) &times; 10</td>"
        "<td>the previous blast's points + 10</td></tr>"
        "</table>"
        "<p><b>Clearing the board</b> adds 200 points.</p>"
        "<p>Your total is the sum of your missions. The highest total after the last mission "
        "wins; a tie at the top means another mission.</p>"
        "<p>With <b>Options / Post High Score</b> on, a winning score is sent to the online "
        "high-score lists (<b>View / Normal High Scores</b>, <b>Classic High Scores</b>). "
        "<b>View / View Tally</b> keeps your results against the players you met and your "
        "personal best.</p>");
}

// The addresses here are plain text, not anchors, so nothing on this page can be clicked. Even an
// anchor would only reach Thelp's handler, which acts on the "page" scheme alone.
QString licence()
{
    return QCoreApplication::translate("HelpPages",
        "<h2>Licence</h2>"
        "<p>Quenzar is free software: you can redistribute it and/or modify it under the terms "
        "of the GNU General Public License as published by the Free Software Foundation, "
        "either version 3 of the License, or (at your option) any later version "
        "(<b>GPL-3.0-or-later</b>).</p>"
        "<p>Quenzar is distributed in the hope that it will be useful, but WITHOUT ANY "
        "WARRANTY; without even the implied warranty of MERCHANTABILITY or FITNESS FOR A "
        "PARTICULAR PURPOSE. See the GNU General Public License for more details: "
        "https://www.gnu.org/licenses/gpl-3.0.html</p>"
        "<p>The artwork and the sounds (the planets and markers, the mascot Zibbo, the window "
        "pictures and every sound effect) were made by the game's own generators in its "
        "<tt>tools</tt> folder and are licensed under the Creative Commons "
        "Attribution-ShareAlike 4.0 International licence (<b>CC-BY-SA-4.0</b>): "
        "https://creativecommons.org/licenses/by-sa/4.0/</p>");
}

// This is the longest page, with a single link, "page:7", which has to stay the index of Tile Sets
// in helpPages(). File names, environment variable names and default ports are literal text in the
// string, so changing any of them means changing the string, which also makes existing
// translations of the whole page miss.
QString documentation()
{
    return QCoreApplication::translate("HelpPages",
        "<h2>Documentation</h2>"
        "<h3>Menus and keys</h3>"
        "<ul>"
        "<li><b>File</b>: Start Game (host only), Exit.</li>"
        "<li><b>Options</b>: Play Sounds, Post High Score, Show Winner's Path, Text Color, "
        "Action Color, Text Size, Scroll Chat Off (Ctrl+S), Clear Main Chat, Just Watch.</li>"
        "<li><b>Tile Set</b>: the tile sets found on this computer (see "
        "<a href='page:7'>Tile Sets</a>).</li>"
        "<li><b>View</b>: View Tally, Spy List, Phrase List, The Story, the high-score lists.</li>"
        "<li><b>Help</b>: Content (F1), About.</li>"
        "<li>In the chat: Enter sends, Ctrl+C copies from the log, Ctrl+V pastes into the line; "
        "the right mouse button opens each one's menu.</li>"
        "<li>Alt and the underlined letter opens a menu; in an open menu the underlined letter "
        "chooses the item. In the small windows Enter presses the framed button and Escape "
        "closes the window.</li>"
        "</ul>"
        "<h3>Playing by keyboard</h3>"
        "<ul>"
        "<li>The arrow keys move a frame over the board; it stops at the edges. Space or Enter "
        "blasts the planet in the frame, just like a click on it.</li>"
        "<li>After your blast the frame moves on to the first neighbour, clockwise from the "
        "right, that the new Current may blast, so the trail is easy to continue; when no "
        "neighbour fits it stays where you blasted.</li>"
        "<li>The frame hides while you use the mouse; the first key brings it back where it "
        "was, without moving or blasting.</li>"
        "<li>When a mission starts the board has the keys, unless you are writing a chat line. "
        "Escape in the chat line gives the keys to the board; Tab moves from the phrase buttons "
        "to the board and on to the chat.</li>"
        "</ul>"
        "<h3>Files</h3>"
        "<ul>"
        "<li><tt>daravoduv.ini</tt>: your settings, in its section <tt>[quenzar]</tt>. Other "
        "sections are left as they are. A file that cannot be read is kept as "
        "<tt>daravoduv.ini.bad</tt> and a new one is started.</li>"
        "<li><tt>ravizovudede.tld</tt>: your tally.</li>"
        "<li><tt>quenzartiles</tt>: a folder of tile sets.</li>"
        "</ul>"
        "<p>They live in the folder of the Quenzar program when that folder is writable; "
        "otherwise the settings go to <tt>~/.config/quenzar</tt> and the tally to "
        "<tt>~/.local/share/quenzar</tt>. Tile sets are looked for beside the program and in "
        "<tt>~/.local/share/quenzar/quenzartiles</tt>.</p>"
        "<h3>Environment</h3>"
        "<ul>"
        "<li><tt>QUENZAR_HOME</tt>: one folder for all the files above.</li>"
        "<li><tt>QUENZAR_PORT</tt>: the game port instead of 7772.</li>"
        "<li><tt>QUENZAR_LOBBY_PORT</tt>: the lobby link's port instead of 9001.</li>"
        "<li><tt>QUENZAR_INSTANCE</tt>: lets a second copy run beside the first.</li>"
        "<li><tt>QUENZAR_WEBSERVER</tt>: host[:port] of the high-score server.</li>"
        "</ul>"
        "<h3>Programs</h3>"
        "<p><tt>quenzar</tt> is the game. <tt>quenzar-host</tt> runs a match host without a "
        "window (<tt>--port</tt>, <tt>--no-winners-path</tt>, <tt>--seed</tt>); "
        "<tt>quenzar-lobby</tt> is a small lobby; <tt>quenzar-scores</tt> serves the "
        "high-score lists. Each answers <tt>--help</tt>.</p>");
}

// The table rows are built first and inserted through "%1" of the translated frame, so translators
// handle the short names and the frame separately. A translation of the frame that drops "%1"
// shows no pictures.
QString images()
{
    QString rows;
    // piece:1 to piece:6 are the colours and the multi-image, and piece:0 is the blast mark.
    // HelpBrowser passes piece codes unchanged to its piece source, so with the built-in strip
    // they are strip cells 0 to 6.
    rows += tileRow(QStringLiteral("piece:1"), QCoreApplication::translate("HelpPages", "Yellow planet"), QCoreApplication::translate("HelpPages", "a planet colour"));
    rows += tileRow(QStringLiteral("piece:2"), QCoreApplication::translate("HelpPages", "Green planet"), QCoreApplication::translate("HelpPages", "a planet colour"));
    rows += tileRow(QStringLiteral("piece:3"), QCoreApplication::translate("HelpPages", "Orange planet"), QCoreApplication::translate("HelpPages", "a planet colour"));
    rows += tileRow(QStringLiteral("piece:4"), QCoreApplication::translate("HelpPages", "Purple planet"), QCoreApplication::translate("HelpPages", "a planet colour"));
    rows += tileRow(QStringLiteral("piece:5"), QCoreApplication::translate("HelpPages", "Red planet"), QCoreApplication::translate("HelpPages", "a planet colour"));
    rows += tileRow(QStringLiteral("piece:6"), QCoreApplication::translate("HelpPages", "Multi-image"),
                    QCoreApplication::translate("HelpPages", "matches every colour (see Game Play)"));
    rows += tileRow(QStringLiteral("piece:0"), QCoreApplication::translate("HelpPages", "Blast mark"),
                    QCoreApplication::translate("HelpPages", "a planet of the running trail was blasted here"));
    // A bonus:N name goes to the bonus source, which for the built-in strip reads cell N + 7. So
    // bonus:1 is cell 8, the transport, and bonus:4 is cell 11, the 3x marker, matching the order
    // listed on the Tile Sets page.
    rows += tileRow(QStringLiteral("bonus:1"), QCoreApplication::translate("HelpPages", "Transport"),
                    QCoreApplication::translate("HelpPages", "continues the trail from anywhere"));
    rows += tileRow(QStringLiteral("bonus:2"), QCoreApplication::translate("HelpPages", "Bomb"),
                    QCoreApplication::translate("HelpPages", "blows up the planets around it"));
    rows += tileRow(QStringLiteral("bonus:3"), QCoreApplication::translate("HelpPages", "2x"), QCoreApplication::translate("HelpPages", "doubles"));
    rows += tileRow(QStringLiteral("bonus:4"), QCoreApplication::translate("HelpPages", "3x"), QCoreApplication::translate("HelpPages", "triples"));
    // translate() runs before arg(), so the catalogue entry is the frame with "%1" still in it.
    return QCoreApplication::translate("HelpPages",
               "<h2>Images</h2>"
               "<p>The pictures of the current tile set:</p>"
               "<table cellpadding='3'>%1</table>"
               "<p>Around the board: the <b>Current</b> and <b>Next</b> boxes, the clock bar that "
               "shrinks as the mission's 90 seconds run out, the arrow that marks your score row, "
               "the eyes beside a player who is only watching, and Zibbo, whose speech bubble "
               "shows the phrases the players send.</p>")
        .arg(rows);
}

// The twelve rows give the order a custom tile set must follow, index by index; these are the same
// cell indices that builtInPicture and its bonus offset of 7 use for the built-in strip.
QString tileSets()
{
    // Numbered by hand from 0, as the text below counts them: Qt's rich text
    // ignores <ol start='0'> and would number them from 1.
    static const char *const pictures[] = {
        QT_TRANSLATE_NOOP("HelpPages", "blast mark"),    QT_TRANSLATE_NOOP("HelpPages", "yellow planet"),
        QT_TRANSLATE_NOOP("HelpPages", "green planet"),  QT_TRANSLATE_NOOP("HelpPages", "orange planet"),
        QT_TRANSLATE_NOOP("HelpPages", "purple planet"), QT_TRANSLATE_NOOP("HelpPages", "red planet"),
        QT_TRANSLATE_NOOP("HelpPages", "multi-image"),   QT_TRANSLATE_NOOP("HelpPages", "no marker"),
        QT_TRANSLATE_NOOP("HelpPages", "transport"),     QT_TRANSLATE_NOOP("HelpPages", "bomb"),
        QT_TRANSLATE_NOOP("HelpPages", "2x"),            QT_TRANSLATE_NOOP("HelpPages", "3x")};
    QString rows;
    // The bound 12 is the array's length, and i is also the picture's index in the strip.
    // QT_TRANSLATE_NOOP above only marks the names for the catalogue; translate() here, with the
    // same "HelpPages" context, does the lookup. The first arg puts the number into %1 and the
    // second puts the name into %2, so row 9 shows "9" beside the translation of "bomb".
    for (int i = 0; i < 12; ++i)
        rows += QStringLiteral("<tr><td align='right'>%1</td><td>%2</td></tr>")
                    .arg(i)
                    .arg(QCoreApplication::translate("HelpPages", pictures[i]));
    // The 576 pixels in the text is twelve 48-pixel cells side by side, the same layout
    // builtInPicture cuts from at one device pixel per pixel.
    return QCoreApplication::translate("HelpPages",
        "<h2>Tile Sets</h2>"
        "<p>You can give the planets and markers a look of your own. A tile set is one bitmap "
        "file (<tt>.bmp</tt>), 576 pixels wide and 48 high: twelve pictures of 48 &times; 48 "
        "pixels side by side, each on a black background, in this order:</p>"
        "<table cellpadding='1' style='margin-left: 20px'>%1</table>"
        "<p>The five markers (pictures 7 to 11) are drawn over the planet beneath them, with "
        "black as the see-through colour, so do not use pure black inside a marker.</p>"
        "<p>Put the file into the folder <tt>quenzartiles</tt> beside the Quenzar program or "
        "in <tt>~/.local/share/quenzar/quenzartiles</tt>. Its name without <tt>.bmp</tt> is the "
        "set's name in the <b>Tile Set</b> menu; plain names of letters, digits and "
        "underscores work best. New files show up the next time Quenzar starts.</p>"
        "<p>Choosing a set redraws the board at once and is remembered for the next game.</p>")
        .arg(rows);
}

} // namespace

// The pages are built on the first call and shared after that; C++ initialises the static only
// once, even if two threads call at the same moment. Titles and pages are translated during that
// first call, so a translator installed later, for example after a Thelp was constructed, leaves
// the help in the earlier language.
const std::vector<HelpPage> &helpPages()
{
    // The vector's order is the list's row order, and it is what every "page:N" link and
    // Thelp::showpage(0..7) point into: Overview is 0 and Tile Sets is 7.
    static const std::vector<HelpPage> pages{
        {QCoreApplication::translate("HelpPages", "Overview"), overview()},
        {QCoreApplication::translate("HelpPages", "Connecting"), connecting()},
        {QCoreApplication::translate("HelpPages", "Game Play"), gamePlay()},
        {QCoreApplication::translate("HelpPages", "Scoring"), scoring()},
        {QCoreApplication::translate("HelpPages", "Licence"), licence()},
        {QCoreApplication::translate("HelpPages", "Documentation"), documentation()},
        {QCoreApplication::translate("HelpPages", "Images"), images()},
        {QCoreApplication::translate("HelpPages", "Tile Sets"), tileSets()},
    };
    // A reference to the static is returned, so callers never copy the pages, and the reference
    // stays valid for the rest of the program's run.
    return pages;
}
