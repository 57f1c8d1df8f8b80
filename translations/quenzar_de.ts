<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>GameListing</name>
    <message>
        <source>The game directory at %1 cannot be reached: %2</source>
        <translation>Das Spieleverzeichnis unter %1 ist nicht erreichbar: %2</translation>
    </message>
    <message>
        <source>The game directory at %1 gave no token.</source>
        <translation>Das Spieleverzeichnis unter %1 hat kein Token geliefert.</translation>
    </message>
    <message>
        <source>The game is listed in the game directory at %1.</source>
        <translation>Das Spiel steht im Spieleverzeichnis unter %1.</translation>
    </message>
    <message>
        <source>The game directory refused the listing.</source>
        <translation>Das Spieleverzeichnis hat den Eintrag abgelehnt.</translation>
    </message>
    <message>
        <source>Not listed in the game directory: %1</source>
        <translation>Nicht im Spieleverzeichnis eingetragen: %1</translation>
    </message>
</context>
<context>
    <name>HelpPages</name>
    <message>
        <source>&lt;h2&gt;Quenzar&lt;/h2&gt;&lt;p&gt;Quenzar is a tile-blasting game for one to six players. Up to three more people can join as &lt;i&gt;spies&lt;/i&gt; and watch. Every seated player gets a board of 6 &amp;times; 6 planets, and in every mission all players play &lt;b&gt;the same board at the same time&lt;/b&gt;, each on his own copy.&lt;/p&gt;&lt;p&gt;Blast the planet shown in the &lt;b&gt;Current&lt;/b&gt; box. Blast the next one right beside the last (up, down, left, right or diagonally) and your &lt;b&gt;trail&lt;/b&gt; grows: the first blast of a trail is worth 10 points, the second 20, the third 30, and so on. Transports, bombs and the 2x and 3x markers help the trail along. Empty the whole board for a bonus of 200 points.&lt;/p&gt;&lt;p&gt;A game is a number of missions of 90 seconds each: three in the &lt;b&gt;Normal game&lt;/b&gt;, six in the &lt;b&gt;Classic game&lt;/b&gt;. The highest total wins. If the lead is tied after the last mission, extra missions are played until one player is ahead.&lt;/p&gt;&lt;p&gt;After each mission the best player&apos;s mission is replayed for everyone: the &lt;b&gt;Winner&apos;s Path&lt;/b&gt;.&lt;/p&gt;&lt;p&gt;Read on: &lt;a href=&apos;page:1&apos;&gt;Connecting&lt;/a&gt;, &lt;a href=&apos;page:2&apos;&gt;Game Play&lt;/a&gt;, &lt;a href=&apos;page:3&apos;&gt;Scoring&lt;/a&gt;.&lt;/p&gt;</source>
        <translation>&lt;h2&gt;Quenzar&lt;/h2&gt;&lt;p&gt;Quenzar ist ein Sprengspiel für einen bis sechs Spieler. Bis zu drei weitere Personen können als &lt;i&gt;Zuschauer&lt;/i&gt; dabei sein und zusehen. Jeder Spieler mit Platz bekommt ein Brett aus 6 &amp;times; 6 Planeten, und in jeder Mission spielen alle &lt;b&gt;dasselbe Brett zur selben Zeit&lt;/b&gt;, jeder auf seiner eigenen Kopie.&lt;/p&gt;&lt;p&gt;Sprenge den Planeten, den das Feld &lt;b&gt;Aktuell&lt;/b&gt; zeigt. Sprengst du den nächsten direkt neben dem letzten (oben, unten, links, rechts oder schräg), wächst deine &lt;b&gt;Spur&lt;/b&gt;: die erste Sprengung einer Spur bringt 10 Punkte, die zweite 20, die dritte 30 und so weiter. Transporter, Bomben und die Marken 2x und 3x helfen der Spur weiter. Leere das ganze Brett für einen Bonus von 200 Punkten.&lt;/p&gt;&lt;p&gt;Ein Spiel besteht aus mehreren Missionen von je 90 Sekunden: drei im &lt;b&gt;normalen Spiel&lt;/b&gt;, sechs im &lt;b&gt;klassischen Spiel&lt;/b&gt;. Die höchste Gesamtpunktzahl gewinnt. Liegen nach der letzten Mission mehrere vorn gleichauf, werden weitere Missionen gespielt, bis einer führt.&lt;/p&gt;&lt;p&gt;Nach jeder Mission wird die Mission des besten Spielers für alle noch einmal gezeigt: der &lt;b&gt;Weg des Siegers&lt;/b&gt;.&lt;/p&gt;&lt;p&gt;Weiterlesen: &lt;a href=&apos;page:1&apos;&gt;Verbinden&lt;/a&gt;, &lt;a href=&apos;page:2&apos;&gt;Spielablauf&lt;/a&gt;, &lt;a href=&apos;page:3&apos;&gt;Punktwertung&lt;/a&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;h2&gt;Connecting&lt;/h2&gt;&lt;h3&gt;Playing alone&lt;/h3&gt;&lt;p&gt;Start Quenzar without parameters. It hosts a game on your own computer, you join it as &lt;i&gt;You&lt;/i&gt;, and the window that offers the lobby appears. Choose &lt;b&gt;File / Start Game&lt;/b&gt; (or the start button) to begin.&lt;/p&gt;&lt;h3&gt;Playing with others&lt;/h3&gt;&lt;p&gt;The lobby starts Quenzar with three parameters: your name, the address of the host, and &lt;tt&gt;true&lt;/tt&gt; to host the game or &lt;tt&gt;false&lt;/tt&gt; to join it. You can start it the same way yourself:&lt;/p&gt;&lt;pre&gt;quenzar Ann 192.0.2.7 false&lt;/pre&gt;&lt;p&gt;The hosting player&apos;s Quenzar listens on TCP port &lt;b&gt;7772&lt;/b&gt;. Players who join connect to that port, so the host&apos;s firewall and router must let it through. When the chat shows &lt;i&gt;You are Connected.&lt;/i&gt; you are in.&lt;/p&gt;&lt;ul&gt;&lt;li&gt;Six players get a seat; three more can watch as spies (&lt;b&gt;View / Spy List&lt;/b&gt;). A tenth connection is told that the game is full.&lt;/li&gt;&lt;li&gt;Only the host starts a game and chooses between the Normal and the Classic game. The host can also remove a player or set him to watch, from the pop-up menu on the player&apos;s name.&lt;/li&gt;&lt;li&gt;All players must run the same version of Quenzar (see &lt;b&gt;Help / About&lt;/b&gt;); the host is told when someone joins with another one.&lt;/li&gt;&lt;li&gt;A player who joins during a game takes part from the next mission on.&lt;/li&gt;&lt;li&gt;When the host leaves, the game ends for everyone.&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;h2&gt;Verbinden&lt;/h2&gt;&lt;h3&gt;Allein spielen&lt;/h3&gt;&lt;p&gt;Starte Quenzar ohne Parameter. Es richtet ein Spiel auf deinem eigenen Rechner aus, du trittst ihm als &lt;i&gt;You&lt;/i&gt; bei, und das Fenster, das die Lobby anbietet, erscheint. Wähle &lt;b&gt;Datei / Spiel starten&lt;/b&gt; (oder den Startknopf), um zu beginnen.&lt;/p&gt;&lt;h3&gt;Mit anderen spielen&lt;/h3&gt;&lt;p&gt;Die Lobby startet Quenzar mit drei Parametern: deinem Namen, der Adresse des Gastgebers und &lt;tt&gt;true&lt;/tt&gt;, um das Spiel auszurichten, oder &lt;tt&gt;false&lt;/tt&gt;, um beizutreten. Du kannst es auch selbst so starten:&lt;/p&gt;&lt;pre&gt;quenzar Ann 192.0.2.7 false&lt;/pre&gt;&lt;p&gt;Das Quenzar des Gastgebers wartet auf TCP-Port &lt;b&gt;7772&lt;/b&gt;. Wer beitritt, verbindet sich mit diesem Port, also müssen Firewall und Router des Gastgebers ihn durchlassen. Sobald der Chat &lt;i&gt;Du bist verbunden.&lt;/i&gt; zeigt, bist du dabei.&lt;/p&gt;&lt;ul&gt;&lt;li&gt;Sechs Spieler bekommen einen Platz; drei weitere können als Zuschauer zusehen (&lt;b&gt;Ansicht / Zuschauerliste&lt;/b&gt;). Eine zehnte Verbindung erfährt, dass das Spiel voll ist.&lt;/li&gt;&lt;li&gt;Nur der Gastgeber startet ein Spiel und wählt zwischen dem normalen und dem klassischen Spiel. Er kann auch einen Spieler entfernen oder ihn nur zuschauen lassen, über das Kontextmenü auf dem Namen des Spielers.&lt;/li&gt;&lt;li&gt;Alle Spieler müssen dieselbe Version von Quenzar verwenden (siehe &lt;b&gt;Hilfe / Über&lt;/b&gt;); der Gastgeber erfährt es, wenn jemand mit einer anderen beitritt.&lt;/li&gt;&lt;li&gt;Wer während eines Spiels beitritt, spielt ab der nächsten Mission mit.&lt;/li&gt;&lt;li&gt;Verlässt der Gastgeber das Spiel, endet es für alle.&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>&lt;h2&gt;Game Play&lt;/h2&gt;&lt;p&gt;The &lt;b&gt;Current&lt;/b&gt; box shows the planet you may blast now; the &lt;b&gt;Next&lt;/b&gt; box shows the one that follows. Click a planet of the Current&apos;s colour. A click on another colour is an &lt;i&gt;Invalid Move&lt;/i&gt; and costs you nothing but time. The Current only ever shows colours that are still on your board.&lt;/p&gt;&lt;h3&gt;Trails&lt;/h3&gt;&lt;p&gt;A blast right next to your previous one (any of the eight neighbours) continues your trail, and every further link is worth more. A blast anywhere else banks the trail&apos;s points and starts a new trail. The blast marks of the running trail stay on the board until a new trail begins.&lt;/p&gt;&lt;h3&gt;Special cells&lt;/h3&gt;&lt;ul&gt;&lt;li&gt;&lt;b&gt;Transport&lt;/b&gt; (a ship): a planet on a transport continues the trail from anywhere, and so does the click after it.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Bomb&lt;/b&gt;: blasting the bomb&apos;s planet blows up every planet around it. In the Normal game the bomb&apos;s planet continues the trail from anywhere, and after the explosion its cell acts as a transport for your next click. In the Classic game the bomb only continues a trail the usual way; afterwards it stays &lt;i&gt;armed&lt;/i&gt;, and a click on the ring of cells two steps away from it continues the trail.&lt;/li&gt;&lt;li&gt;&lt;b&gt;2x&lt;/b&gt; and &lt;b&gt;3x&lt;/b&gt;: multiply the points (see &lt;a href=&apos;page:3&apos;&gt;Scoring&lt;/a&gt;).&lt;/li&gt;&lt;li&gt;&lt;b&gt;Multi-image&lt;/b&gt;: in the Normal game it may turn up as your Current, and then any planet may be blasted. In the Classic game up to three multi-images lie on the board, and a multi-image planet may be blasted whatever the Current is.&lt;/li&gt;&lt;/ul&gt;&lt;h3&gt;Missions&lt;/h3&gt;&lt;p&gt;A mission lasts 90 seconds. It ends for you when you have cleared your board or when the clock runs out, and for everybody when all have cleared their boards or time is up. Between missions the best mission is replayed in the &lt;b&gt;Winner&apos;s Path&lt;/b&gt; panel (switch it off with &lt;b&gt;Options / Show Winner&apos;s Path&lt;/b&gt;).&lt;/p&gt;&lt;p&gt;&lt;b&gt;Options / Just Watch&lt;/b&gt; takes you out of the play while staying in the game.&lt;/p&gt;&lt;h3&gt;Chat and phrases&lt;/h3&gt;&lt;p&gt;Type into the line under the chat and press Enter. A line starting with &lt;tt&gt;/me&lt;/tt&gt; is an action: &lt;tt&gt;/me waves&lt;/tt&gt; shows &lt;i&gt;Ann waves&lt;/i&gt;. The buttons P1 to P10 send your phrases into everybody&apos;s speech bubble; change them with &lt;b&gt;View / Phrase List&lt;/b&gt;. Links starting with &lt;tt&gt;http://&lt;/tt&gt;, &lt;tt&gt;https://&lt;/tt&gt;, &lt;tt&gt;ftp://&lt;/tt&gt;, &lt;tt&gt;mailto:&lt;/tt&gt; or &lt;tt&gt;www.&lt;/tt&gt; can be clicked; any other kind of link stays plain text and is never opened.&lt;/p&gt;</source>
        <translation>&lt;h2&gt;Spielablauf&lt;/h2&gt;&lt;p&gt;Das Feld &lt;b&gt;Aktuell&lt;/b&gt; zeigt den Planeten, den du jetzt sprengen darfst; das Feld &lt;b&gt;Nächste&lt;/b&gt; zeigt den darauf folgenden. Klicke einen Planeten in der Farbe von Aktuell an. Ein Klick auf eine andere Farbe ist ein &lt;i&gt;Ungültiger Zug&lt;/i&gt; und kostet dich nichts als Zeit. Aktuell zeigt nur Farben, die noch auf deinem Brett liegen.&lt;/p&gt;&lt;h3&gt;Spuren&lt;/h3&gt;&lt;p&gt;Eine Sprengung direkt neben deiner vorigen (einer der acht Nachbarn) setzt deine Spur fort, und jedes weitere Glied ist mehr wert. Eine Sprengung an anderer Stelle bucht die Punkte der Spur und beginnt eine neue. Die Sprengspuren der laufenden Spur bleiben auf dem Brett, bis eine neue Spur beginnt.&lt;/p&gt;&lt;h3&gt;Besondere Felder&lt;/h3&gt;&lt;ul&gt;&lt;li&gt;&lt;b&gt;Transporter&lt;/b&gt; (ein Schiff): ein Planet auf einem Transporter setzt die Spur von überall fort, und ebenso der Klick danach.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Bombe&lt;/b&gt;: wer den Planeten der Bombe sprengt, sprengt alle Planeten um sie herum mit. Im normalen Spiel setzt der Planet der Bombe die Spur von überall fort, und nach der Explosion wirkt ihr Feld für deinen nächsten Klick als Transporter. Im klassischen Spiel setzt die Bombe eine Spur nur auf die übliche Weise fort; danach bleibt sie &lt;i&gt;scharf&lt;/i&gt;, und ein Klick auf den Ring der Felder zwei Schritte von ihr entfernt setzt die Spur fort.&lt;/li&gt;&lt;li&gt;&lt;b&gt;2x&lt;/b&gt; und &lt;b&gt;3x&lt;/b&gt;: vervielfachen die Punkte (siehe &lt;a href=&apos;page:3&apos;&gt;Punktwertung&lt;/a&gt;).&lt;/li&gt;&lt;li&gt;&lt;b&gt;Multibild&lt;/b&gt;: im normalen Spiel kann es als dein Aktuell erscheinen, und dann darf jeder Planet gesprengt werden. Im klassischen Spiel liegen bis zu drei Multibilder auf dem Brett, und ein Multibild-Planet darf gesprengt werden, was auch immer Aktuell zeigt.&lt;/li&gt;&lt;/ul&gt;&lt;h3&gt;Missionen&lt;/h3&gt;&lt;p&gt;Eine Mission dauert 90 Sekunden. Sie endet für dich, wenn du dein Brett geleert hast oder die Uhr abgelaufen ist, und für alle, wenn alle ihre Bretter geleert haben oder die Zeit um ist. Zwischen den Missionen wird die beste Mission im Feld &lt;b&gt;Weg des Siegers&lt;/b&gt; noch einmal gezeigt (abschalten mit &lt;b&gt;Optionen / Weg des Siegers zeigen&lt;/b&gt;).&lt;/p&gt;&lt;p&gt;&lt;b&gt;Optionen / Nur zuschauen&lt;/b&gt; nimmt dich aus dem Spielgeschehen, ohne dass du das Spiel verlässt.&lt;/p&gt;&lt;h3&gt;Chat und Sätze&lt;/h3&gt;&lt;p&gt;Schreibe in die Zeile unter dem Chat und drücke Enter. Eine Zeile, die mit &lt;tt&gt;/me&lt;/tt&gt; beginnt, ist eine Aktion: &lt;tt&gt;/me winkt&lt;/tt&gt; zeigt &lt;i&gt;Ann winkt&lt;/i&gt;. Die Knöpfe P1 bis P10 schicken deine Sätze in die Sprechblase aller; ändere sie mit &lt;b&gt;Ansicht / Satzliste&lt;/b&gt;. Links, die mit &lt;tt&gt;http://&lt;/tt&gt;, &lt;tt&gt;https://&lt;/tt&gt;, &lt;tt&gt;ftp://&lt;/tt&gt;, &lt;tt&gt;mailto:&lt;/tt&gt; oder &lt;tt&gt;www.&lt;/tt&gt; beginnen, lassen sich anklicken; jede andere Art von Link bleibt einfacher Text und wird nie geöffnet.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;h2&gt;Scoring&lt;/h2&gt;&lt;p&gt;The &lt;i&gt;n&lt;/i&gt;-th blast of a trail is worth &lt;i&gt;n&lt;/i&gt; &amp;times; 10 points, so a trail of four blasts brings 10 + 20 + 30 + 40 = 100 points. The number that flashes on a blasted cell is that blast&apos;s points; the status line shows the trail so far. A trail is banked when it breaks and when the mission ends.&lt;/p&gt;&lt;table border=&apos;1&apos; cellpadding=&apos;4&apos; cellspacing=&apos;0&apos;&gt;&lt;tr&gt;&lt;th&gt;&lt;/th&gt;&lt;th&gt;Normal game&lt;/th&gt;&lt;th&gt;Classic game&lt;/th&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;2x / 3x&lt;/b&gt;&lt;/td&gt;&lt;td&gt;doubles (triples) the trail&apos;s length and the whole trail score so far&lt;/td&gt;&lt;td&gt;doubles (triples) the points of that one blast; the next blasts of the trail build on the larger value&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;Bomb&lt;/b&gt;&lt;/td&gt;&lt;td&gt;every planet it blows up lengthens the trail by one; the explosion then scores the new length &amp;times; 10 for every planet it blew up and once more for the bomb; markers under those planets multiply the trail&lt;/td&gt;&lt;td&gt;the bomb&apos;s own click scores nothing; the explosion scores the last blast&apos;s points (10 if the trail just began) for every planet it blew up and once more for the bomb; markers under those planets multiply them&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;Next blast&lt;/b&gt;&lt;/td&gt;&lt;td&gt;(length + 1) &amp;times; 10&lt;/td&gt;&lt;td&gt;the previous blast&apos;s points + 10&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;p&gt;&lt;b&gt;Clearing the board&lt;/b&gt; adds 200 points.&lt;/p&gt;&lt;p&gt;Your total is the sum of your missions. The highest total after the last mission wins; a tie at the top means another mission.&lt;/p&gt;&lt;p&gt;With &lt;b&gt;Options / Post High Score&lt;/b&gt; on, a winning score is sent to the online high-score lists (&lt;b&gt;View / Normal High Scores&lt;/b&gt;, &lt;b&gt;Classic High Scores&lt;/b&gt;). &lt;b&gt;View / View Tally&lt;/b&gt; keeps your results against the players you met and your personal best.&lt;/p&gt;</source>
        <translation>&lt;h2&gt;Punktwertung&lt;/h2&gt;&lt;p&gt;Die &lt;i&gt;n&lt;/i&gt;-te Sprengung einer Spur ist &lt;i&gt;n&lt;/i&gt; &amp;times; 10 Punkte wert, eine Spur aus vier Sprengungen bringt also 10 + 20 + 30 + 40 = 100 Punkte. Die Zahl, die auf einem gesprengten Feld aufblitzt, sind die Punkte dieser Sprengung; die Statuszeile zeigt die Spur bis jetzt. Eine Spur wird gebucht, wenn sie abreißt und wenn die Mission endet.&lt;/p&gt;&lt;table border=&apos;1&apos; cellpadding=&apos;4&apos; cellspacing=&apos;0&apos;&gt;&lt;tr&gt;&lt;th&gt;&lt;/th&gt;&lt;th&gt;Normales Spiel&lt;/th&gt;&lt;th&gt;Klassisches Spiel&lt;/th&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;2x / 3x&lt;/b&gt;&lt;/td&gt;&lt;td&gt;verdoppelt (verdreifacht) die Länge der Spur und die ganze Punktzahl der Spur bis jetzt&lt;/td&gt;&lt;td&gt;verdoppelt (verdreifacht) die Punkte dieser einen Sprengung; die nächsten Sprengungen der Spur bauen auf dem größeren Wert auf&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;Bombe&lt;/b&gt;&lt;/td&gt;&lt;td&gt;jeder Planet, den sie sprengt, verlängert die Spur um eins; die Explosion bringt dann die neue Länge &amp;times; 10 für jeden gesprengten Planeten und noch einmal für die Bombe; Marken unter diesen Planeten vervielfachen die Spur&lt;/td&gt;&lt;td&gt;der Klick auf die Bombe selbst bringt nichts; die Explosion bringt die Punkte der letzten Sprengung (10, wenn die Spur gerade begann) für jeden gesprengten Planeten und noch einmal für die Bombe; Marken unter diesen Planeten vervielfachen sie&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;Nächste Sprengung&lt;/b&gt;&lt;/td&gt;&lt;td&gt;(Länge + 1) &amp;times; 10&lt;/td&gt;&lt;td&gt;die Punkte der vorigen Sprengung + 10&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;p&gt;&lt;b&gt;Ein leeres Brett&lt;/b&gt; bringt 200 Punkte dazu.&lt;/p&gt;&lt;p&gt;Deine Gesamtpunktzahl ist die Summe deiner Missionen. Die höchste Gesamtpunktzahl nach der letzten Mission gewinnt; ein Gleichstand an der Spitze bedeutet eine weitere Mission.&lt;/p&gt;&lt;p&gt;Ist &lt;b&gt;Optionen / Bestpunktzahl einsenden&lt;/b&gt; an, wird eine siegreiche Punktzahl an die Online-Bestenlisten geschickt (&lt;b&gt;Ansicht / Bestenliste Normal&lt;/b&gt;, &lt;b&gt;Bestenliste Klassisch&lt;/b&gt;). &lt;b&gt;Ansicht / Bilanz anzeigen&lt;/b&gt; führt deine Ergebnisse gegen die Spieler, denen du begegnet bist, und deine persönliche Bestleistung.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;h2&gt;Licence&lt;/h2&gt;&lt;p&gt;Quenzar is free software: you can redistribute it and/or modify it under the terms of the GNU General Public License as published by the Free Software Foundation, either version 3 of the License, or (at your option) any later version (&lt;b&gt;GPL-3.0-or-later&lt;/b&gt;).&lt;/p&gt;&lt;p&gt;Quenzar is distributed in the hope that it will be useful, but WITHOUT ANY WARRANTY; without even the implied warranty of MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE. See the GNU General Public License for more details: https://www.gnu.org/licenses/gpl-3.0.html&lt;/p&gt;&lt;p&gt;The artwork and the sounds (the planets and markers, the mascot Zibbo, the window pictures and every sound effect) were made by the game&apos;s own generators in its &lt;tt&gt;tools&lt;/tt&gt; folder and are licensed under the Creative Commons Attribution-ShareAlike 4.0 International licence (&lt;b&gt;CC-BY-SA-4.0&lt;/b&gt;): https://creativecommons.org/licenses/by-sa/4.0/&lt;/p&gt;</source>
        <translation>&lt;h2&gt;Lizenz&lt;/h2&gt;&lt;p&gt;Quenzar ist freie Software: Du kannst es unter den Bedingungen der GNU General Public License, wie von der Free Software Foundation veröffentlicht, weitergeben und/oder verändern, entweder gemäß Version 3 der Lizenz oder (nach deiner Wahl) jeder späteren Version (&lt;b&gt;GPL-3.0-or-later&lt;/b&gt;).&lt;/p&gt;&lt;p&gt;Quenzar wird in der Hoffnung verbreitet, dass es nützlich ist, aber OHNE JEDE GEWÄHRLEISTUNG; sogar ohne die stillschweigende Gewährleistung der MARKTREIFE oder der EIGNUNG FÜR EINEN BESTIMMTEN ZWECK. Einzelheiten stehen in der GNU General Public License: https://www.gnu.org/licenses/gpl-3.0.html&lt;/p&gt;&lt;p&gt;Die Bilder und Klänge (die Planeten und Marken, das Maskottchen Zibbo, die Bilder der Fenster und jeder Klangeffekt) wurden von den eigenen Generatoren des Spiels in seinem Ordner &lt;tt&gt;tools&lt;/tt&gt; erzeugt und stehen unter der Lizenz Creative Commons Namensnennung – Weitergabe unter gleichen Bedingungen 4.0 International (&lt;b&gt;CC-BY-SA-4.0&lt;/b&gt;): https://creativecommons.org/licenses/by-sa/4.0/&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Yellow planet</source>
        <translation>Gelber Planet</translation>
    </message>
    <message>
        <source>a planet colour</source>
        <translation>eine Planetenfarbe</translation>
    </message>
    <message>
        <source>Green planet</source>
        <translation>Grüner Planet</translation>
    </message>
    <message>
        <source>Orange planet</source>
        <translation>Oranger Planet</translation>
    </message>
    <message>
        <source>Purple planet</source>
        <translation>Violetter Planet</translation>
    </message>
    <message>
        <source>Red planet</source>
        <translation>Roter Planet</translation>
    </message>
    <message>
        <source>Multi-image</source>
        <translation>Multibild</translation>
    </message>
    <message>
        <source>matches every colour (see Game Play)</source>
        <translation>passt zu jeder Farbe (siehe Spielablauf)</translation>
    </message>
    <message>
        <source>Blast mark</source>
        <translation>Sprengspur</translation>
    </message>
    <message>
        <source>a planet of the running trail was blasted here</source>
        <translation>hier wurde ein Planet der laufenden Spur gesprengt</translation>
    </message>
    <message>
        <source>Transport</source>
        <translation>Transporter</translation>
    </message>
    <message>
        <source>continues the trail from anywhere</source>
        <translation>setzt die Spur von überall fort</translation>
    </message>
    <message>
        <source>Bomb</source>
        <translation>Bombe</translation>
    </message>
    <message>
        <source>blows up the planets around it</source>
        <translation>sprengt die Planeten ringsum</translation>
    </message>
    <message>
        <source>2x</source>
        <translation>2x</translation>
    </message>
    <message>
        <source>doubles</source>
        <translation>verdoppelt</translation>
    </message>
    <message>
        <source>3x</source>
        <translation>3x</translation>
    </message>
    <message>
        <source>triples</source>
        <translation>verdreifacht</translation>
    </message>
    <message>
        <source>&lt;h2&gt;Images&lt;/h2&gt;&lt;p&gt;The pictures of the current tile set:&lt;/p&gt;&lt;table cellpadding=&apos;3&apos;&gt;%1&lt;/table&gt;&lt;p&gt;Around the board: the &lt;b&gt;Current&lt;/b&gt; and &lt;b&gt;Next&lt;/b&gt; boxes, the clock bar that shrinks as the mission&apos;s 90 seconds run out, the arrow that marks your score row, the eyes beside a player who is only watching, and Zibbo, whose speech bubble shows the phrases the players send.&lt;/p&gt;</source>
        <translation>&lt;h2&gt;Bilder&lt;/h2&gt;&lt;p&gt;Die Bilder des aktuellen Kachelsatzes:&lt;/p&gt;&lt;table cellpadding=&apos;3&apos;&gt;%1&lt;/table&gt;&lt;p&gt;Rund um das Brett: die Felder &lt;b&gt;Aktuell&lt;/b&gt; und &lt;b&gt;Nächste&lt;/b&gt;, der Uhrbalken, der schrumpft, während die 90 Sekunden der Mission ablaufen, der Pfeil, der deine Punktezeile markiert, die Augen neben einem Spieler, der nur zuschaut, und Zibbo, dessen Sprechblase die Sätze der Spieler zeigt.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Overview</source>
        <translation>Überblick</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Game Play</source>
        <translation>Spielablauf</translation>
    </message>
    <message>
        <source>Scoring</source>
        <translation>Punktwertung</translation>
    </message>
    <message>
        <source>Licence</source>
        <translation>Lizenz</translation>
    </message>
    <message>
        <source>Documentation</source>
        <translation>Dokumentation</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>Tile Sets</source>
        <translation>Kachelsätze</translation>
    </message>
    <message>
        <source>blast mark</source>
        <translation>Sprengspur</translation>
    </message>
    <message>
        <source>yellow planet</source>
        <translation>gelber Planet</translation>
    </message>
    <message>
        <source>green planet</source>
        <translation>grüner Planet</translation>
    </message>
    <message>
        <source>orange planet</source>
        <translation>oranger Planet</translation>
    </message>
    <message>
        <source>purple planet</source>
        <translation>violetter Planet</translation>
    </message>
    <message>
        <source>red planet</source>
        <translation>roter Planet</translation>
    </message>
    <message>
        <source>multi-image</source>
        <translation>Multibild</translation>
    </message>
    <message>
        <source>no marker</source>
        <translation>keine Marke</translation>
    </message>
    <message>
        <source>transport</source>
        <translation>Transporter</translation>
    </message>
    <message>
        <source>bomb</source>
        <translation>Bombe</translation>
    </message>
    <message>
        <source>&lt;h2&gt;Tile Sets&lt;/h2&gt;&lt;p&gt;You can give the planets and markers a look of your own. A tile set is one bitmap file (&lt;tt&gt;.bmp&lt;/tt&gt;), 576 pixels wide and 48 high: twelve pictures of 48 &amp;times; 48 pixels side by side, each on a black background, in this order:&lt;/p&gt;&lt;table cellpadding=&apos;1&apos; style=&apos;margin-left: 20px&apos;&gt;%1&lt;/table&gt;&lt;p&gt;The five markers (pictures 7 to 11) are drawn over the planet beneath them, with black as the see-through colour, so do not use pure black inside a marker.&lt;/p&gt;&lt;p&gt;Put the file into the folder &lt;tt&gt;quenzartiles&lt;/tt&gt; beside the Quenzar program or in &lt;tt&gt;~/.local/share/quenzar/quenzartiles&lt;/tt&gt;. Its name without &lt;tt&gt;.bmp&lt;/tt&gt; is the set&apos;s name in the &lt;b&gt;Tile Set&lt;/b&gt; menu; plain names of letters, digits and underscores work best. New files show up the next time Quenzar starts.&lt;/p&gt;&lt;p&gt;Choosing a set redraws the board at once and is remembered for the next game.&lt;/p&gt;</source>
        <translation>&lt;h2&gt;Kachelsätze&lt;/h2&gt;&lt;p&gt;Du kannst den Planeten und Marken ein eigenes Aussehen geben. Ein Kachelsatz ist eine Bitmap-Datei (&lt;tt&gt;.bmp&lt;/tt&gt;), 576 Pixel breit und 48 hoch: zwölf Bilder von 48 &amp;times; 48 Pixeln nebeneinander, jedes auf schwarzem Grund, in dieser Reihenfolge:&lt;/p&gt;&lt;table cellpadding=&apos;1&apos; style=&apos;margin-left: 20px&apos;&gt;%1&lt;/table&gt;&lt;p&gt;Die fünf Marken (Bilder 7 bis 11) werden über den Planeten darunter gezeichnet, mit Schwarz als durchsichtiger Farbe; verwende also kein reines Schwarz in einer Marke.&lt;/p&gt;&lt;p&gt;Lege die Datei in den Ordner &lt;tt&gt;quenzartiles&lt;/tt&gt; neben dem Programm Quenzar oder in &lt;tt&gt;~/.local/share/quenzar/quenzartiles&lt;/tt&gt;. Ihr Name ohne &lt;tt&gt;.bmp&lt;/tt&gt; ist der Name des Satzes im Menü &lt;b&gt;Kachelsatz&lt;/b&gt;; einfache Namen aus Buchstaben, Ziffern und Unterstrichen eignen sich am besten. Neue Dateien erscheinen beim nächsten Start von Quenzar.&lt;/p&gt;&lt;p&gt;Die Wahl eines Satzes zeichnet das Brett sofort neu und wird für das nächste Spiel gemerkt.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;h2&gt;Documentation&lt;/h2&gt;&lt;h3&gt;Menus and keys&lt;/h3&gt;&lt;ul&gt;&lt;li&gt;&lt;b&gt;File&lt;/b&gt;: Start Game (host only), Exit.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Options&lt;/b&gt;: Play Sounds, Post High Score, Show Winner&apos;s Path, Text Color, Action Color, Text Size, Scroll Chat Off (Ctrl+S), Clear Main Chat, Just Watch.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Tile Set&lt;/b&gt;: the tile sets found on this computer (see &lt;a href=&apos;page:7&apos;&gt;Tile Sets&lt;/a&gt;).&lt;/li&gt;&lt;li&gt;&lt;b&gt;View&lt;/b&gt;: View Tally, Spy List, Phrase List, The Story, the high-score lists.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Help&lt;/b&gt;: Content (F1), About.&lt;/li&gt;&lt;li&gt;In the chat: Enter sends, Ctrl+C copies from the log, Ctrl+V pastes into the line; the right mouse button opens each one&apos;s menu.&lt;/li&gt;&lt;li&gt;Alt and the underlined letter opens a menu; in an open menu the underlined letter chooses the item. In the small windows Enter presses the framed button and Escape closes the window.&lt;/li&gt;&lt;/ul&gt;&lt;h3&gt;Playing by keyboard&lt;/h3&gt;&lt;ul&gt;&lt;li&gt;The arrow keys move a frame over the board; it stops at the edges. Space or Enter blasts the planet in the frame, just like a click on it.&lt;/li&gt;&lt;li&gt;After your blast the frame moves on to the first neighbour, clockwise from the right, that the new Current may blast, so the trail is easy to continue; when no neighbour fits it stays where you blasted.&lt;/li&gt;&lt;li&gt;The frame hides while you use the mouse; the first key brings it back where it was, without moving or blasting.&lt;/li&gt;&lt;li&gt;When a mission starts the board has the keys, unless you are writing a chat line. Escape in the chat line gives the keys to the board; Tab moves from the phrase buttons to the board and on to the chat.&lt;/li&gt;&lt;/ul&gt;&lt;h3&gt;Files&lt;/h3&gt;&lt;ul&gt;&lt;li&gt;&lt;tt&gt;daravoduv.ini&lt;/tt&gt;: your settings, in its section &lt;tt&gt;[quenzar]&lt;/tt&gt;. Other sections are left as they are. A file that cannot be read is kept as &lt;tt&gt;daravoduv.ini.bad&lt;/tt&gt; and a new one is started.&lt;/li&gt;&lt;li&gt;&lt;tt&gt;ravizovudede.tld&lt;/tt&gt;: your tally.&lt;/li&gt;&lt;li&gt;&lt;tt&gt;quenzartiles&lt;/tt&gt;: a folder of tile sets.&lt;/li&gt;&lt;/ul&gt;&lt;p&gt;They live in the folder of the Quenzar program when that folder is writable; otherwise the settings go to &lt;tt&gt;~/.config/quenzar&lt;/tt&gt; and the tally to &lt;tt&gt;~/.local/share/quenzar&lt;/tt&gt;. Tile sets are looked for beside the program and in &lt;tt&gt;~/.local/share/quenzar/quenzartiles&lt;/tt&gt;.&lt;/p&gt;&lt;h3&gt;Environment&lt;/h3&gt;&lt;ul&gt;&lt;li&gt;&lt;tt&gt;QUENZAR_HOME&lt;/tt&gt;: one folder for all the files above.&lt;/li&gt;&lt;li&gt;&lt;tt&gt;QUENZAR_PORT&lt;/tt&gt;: the game port instead of 7772.&lt;/li&gt;&lt;li&gt;&lt;tt&gt;QUENZAR_LOBBY_PORT&lt;/tt&gt;: the lobby link&apos;s port instead of 9001.&lt;/li&gt;&lt;li&gt;&lt;tt&gt;QUENZAR_INSTANCE&lt;/tt&gt;: lets a second copy run beside the first.&lt;/li&gt;&lt;li&gt;&lt;tt&gt;QUENZAR_WEBSERVER&lt;/tt&gt;: host[:port] of the high-score server.&lt;/li&gt;&lt;/ul&gt;&lt;h3&gt;Programs&lt;/h3&gt;&lt;p&gt;&lt;tt&gt;quenzar&lt;/tt&gt; is the game. &lt;tt&gt;quenzar-host&lt;/tt&gt; runs a match host without a window (&lt;tt&gt;--port&lt;/tt&gt;, &lt;tt&gt;--no-winners-path&lt;/tt&gt;, &lt;tt&gt;--seed&lt;/tt&gt;); &lt;tt&gt;quenzar-lobby&lt;/tt&gt; is a small lobby; &lt;tt&gt;quenzar-scores&lt;/tt&gt; serves the high-score lists. Each answers &lt;tt&gt;--help&lt;/tt&gt;.&lt;/p&gt;</source>
        <translation>&lt;h2&gt;Dokumentation&lt;/h2&gt;&lt;h3&gt;Menüs und Tasten&lt;/h3&gt;&lt;ul&gt;&lt;li&gt;&lt;b&gt;Datei&lt;/b&gt;: Spiel starten (nur der Gastgeber), Beenden.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Optionen&lt;/b&gt;: Klänge abspielen, Bestpunktzahl einsenden, Weg des Siegers zeigen, Textfarbe, Aktionsfarbe, Textgröße, Chat nicht mitrollen (Strg+S), Chat leeren, Nur zuschauen.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Kachelsatz&lt;/b&gt;: die Kachelsätze, die auf diesem Rechner gefunden wurden (siehe &lt;a href=&apos;page:7&apos;&gt;Kachelsätze&lt;/a&gt;).&lt;/li&gt;&lt;li&gt;&lt;b&gt;Ansicht&lt;/b&gt;: Bilanz anzeigen, Zuschauerliste, Satzliste, Die Geschichte, die Bestenlisten.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Hilfe&lt;/b&gt;: Inhalt (F1), Über.&lt;/li&gt;&lt;li&gt;Im Chat: Enter sendet, Strg+C kopiert aus dem Verlauf, Strg+V fügt in die Zeile ein; die rechte Maustaste öffnet das Menü von beiden.&lt;/li&gt;&lt;li&gt;Alt und der unterstrichene Buchstabe öffnen ein Menü; in einem offenen Menü wählt der unterstrichene Buchstabe den Eintrag. In den kleinen Fenstern drückt Enter den umrahmten Knopf, und Escape schließt das Fenster.&lt;/li&gt;&lt;/ul&gt;&lt;h3&gt;Mit der Tastatur spielen&lt;/h3&gt;&lt;ul&gt;&lt;li&gt;Die Pfeiltasten bewegen einen Rahmen über das Brett; an den Rändern bleibt er stehen. Leertaste oder Enter sprengt den Planeten im Rahmen, genau wie ein Klick darauf.&lt;/li&gt;&lt;li&gt;Nach deiner Sprengung geht der Rahmen zum ersten Nachbarn, im Uhrzeigersinn von rechts, den das neue Aktuell sprengen darf, damit sich die Spur leicht fortsetzen lässt; passt kein Nachbar, bleibt er, wo du gesprengt hast.&lt;/li&gt;&lt;li&gt;Der Rahmen verschwindet, solange du die Maus benutzt; die erste Taste holt ihn dorthin zurück, wo er war, ohne ihn zu bewegen oder zu sprengen.&lt;/li&gt;&lt;li&gt;Beginnt eine Mission, hat das Brett die Tasten, außer du schreibst gerade eine Chatzeile. Escape in der Chatzeile gibt die Tasten an das Brett; Tab führt von den Satzknöpfen zum Brett und weiter zum Chat.&lt;/li&gt;&lt;/ul&gt;&lt;h3&gt;Dateien&lt;/h3&gt;&lt;ul&gt;&lt;li&gt;&lt;tt&gt;daravoduv.ini&lt;/tt&gt;: deine Einstellungen, in ihrem Abschnitt &lt;tt&gt;[quenzar]&lt;/tt&gt;. Andere Abschnitte bleiben, wie sie sind. Eine Datei, die sich nicht lesen lässt, wird als &lt;tt&gt;daravoduv.ini.bad&lt;/tt&gt; aufbewahrt und eine neue begonnen.&lt;/li&gt;&lt;li&gt;&lt;tt&gt;ravizovudede.tld&lt;/tt&gt;: deine Bilanz.&lt;/li&gt;&lt;li&gt;&lt;tt&gt;quenzartiles&lt;/tt&gt;: ein Ordner mit Kachelsätzen.&lt;/li&gt;&lt;/ul&gt;&lt;p&gt;Sie liegen im Ordner des Programms Quenzar, wenn dieser Ordner beschreibbar ist; sonst kommen die Einstellungen nach &lt;tt&gt;~/.config/quenzar&lt;/tt&gt; und die Bilanz nach &lt;tt&gt;~/.local/share/quenzar&lt;/tt&gt;. Kachelsätze werden neben dem Programm und in &lt;tt&gt;~/.local/share/quenzar/quenzartiles&lt;/tt&gt; gesucht.&lt;/p&gt;&lt;h3&gt;Umgebung&lt;/h3&gt;&lt;ul&gt;&lt;li&gt;&lt;tt&gt;QUENZAR_HOME&lt;/tt&gt;: ein Ordner für alle oben genannten Dateien.&lt;/li&gt;&lt;li&gt;&lt;tt&gt;QUENZAR_PORT&lt;/tt&gt;: der Spielport statt 7772.&lt;/li&gt;&lt;li&gt;&lt;tt&gt;QUENZAR_LOBBY_PORT&lt;/tt&gt;: der Port der Verbindung zur Lobby statt 9001.&lt;/li&gt;&lt;li&gt;&lt;tt&gt;QUENZAR_INSTANCE&lt;/tt&gt;: lässt eine zweite Kopie neben der ersten laufen.&lt;/li&gt;&lt;li&gt;&lt;tt&gt;QUENZAR_WEBSERVER&lt;/tt&gt;: Rechner[:Port] des Servers der Bestenlisten.&lt;/li&gt;&lt;/ul&gt;&lt;h3&gt;Programme&lt;/h3&gt;&lt;p&gt;&lt;tt&gt;quenzar&lt;/tt&gt; ist das Spiel. &lt;tt&gt;quenzar-host&lt;/tt&gt; betreibt einen Spielgastgeber ohne Fenster (&lt;tt&gt;--port&lt;/tt&gt;, &lt;tt&gt;--no-winners-path&lt;/tt&gt;, &lt;tt&gt;--seed&lt;/tt&gt;); &lt;tt&gt;quenzar-lobby&lt;/tt&gt; ist eine kleine Lobby; &lt;tt&gt;quenzar-scores&lt;/tt&gt; stellt die Bestenlisten bereit. Jedes antwortet auf &lt;tt&gt;--help&lt;/tt&gt;.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>HostLink</name>
    <message>
        <source>%1 sent more than %2 bytes without ending a message; the connection is closed.</source>
        <translation>%1 hat mehr als %2 Bytes gesendet, ohne eine Nachricht zu beenden; die Verbindung ist geschlossen.</translation>
    </message>
    <message>
        <source>The lobby</source>
        <translation>Die Lobby</translation>
    </message>
    <message>
        <source>The host</source>
        <translation>Der Gastgeber</translation>
    </message>
</context>
<context>
    <name>HttpGet</name>
    <message>
        <source>The server stopped answering.</source>
        <translation>Der Server antwortet nicht mehr.</translation>
    </message>
    <message>
        <source>Aborted</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>The server&apos;s answer is not HTTP.</source>
        <translation>Die Antwort des Servers ist kein HTTP.</translation>
    </message>
    <message>
        <source>The server answered with HTTP error %1.</source>
        <translation>Der Server antwortete mit HTTP-Fehler %1.</translation>
    </message>
    <message>
        <source>The server&apos;s answer is not HTTP/1.0.</source>
        <translation>Die Antwort des Servers ist kein HTTP/1.0.</translation>
    </message>
    <message>
        <source>The file is too large.</source>
        <translation>Die Datei ist zu groß.</translation>
    </message>
    <message>
        <source>The connection closed before the whole file arrived.</source>
        <translation>Die Verbindung endete, bevor die ganze Datei ankam.</translation>
    </message>
    <message>
        <source>The connection closed before the server answered.</source>
        <translation>Die Verbindung endete, bevor der Server antwortete.</translation>
    </message>
</context>
<context>
    <name>InternetGameList</name>
    <message>
        <source>it does not answer with a list of games</source>
        <translation>es antwortet nicht mit einer Liste von Spielen</translation>
    </message>
    <message>
        <source>Internet games: the game directory at %1 cannot be reached (%2).</source>
        <translation>Internetspiele: Das Spieleverzeichnis unter %1 ist nicht erreichbar (%2).</translation>
    </message>
</context>
<context>
    <name>LobbyWindow</name>
    <message>
        <source>Quenzar Lobby</source>
        <translation>Quenzar-Lobby</translation>
    </message>
    <message>
        <source>Host a game</source>
        <translation>Spiel eröffnen</translation>
    </message>
    <message>
        <source>Join a game</source>
        <translation>Spiel beitreten</translation>
    </message>
    <message>
        <source>name or address, e.g. 192.168.1.20</source>
        <translation>Name oder Adresse, z. B. 192.168.1.20</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Spielen</translation>
    </message>
    <message>
        <source>Your name:</source>
        <translation>Dein Name:</translation>
    </message>
    <message>
        <source>Host&apos;s address:</source>
        <translation>Adresse des Gastgebers:</translation>
    </message>
    <message>
        <source>Games on your network (double-click to join):</source>
        <translation>Spiele in deinem Netzwerk (Doppelklick zum Beitreten):</translation>
    </message>
    <message>
        <source>The game has ended.</source>
        <translation>Das Spiel ist zu Ende.</translation>
    </message>
    <message>
        <source>Cannot open the game link on port %1 (%2). Is another lobby open?</source>
        <translation>Die Spielverbindung auf Port %1 lässt sich nicht öffnen (%2). Ist schon eine andere Lobby offen?</translation>
    </message>
    <message>
        <source>Cannot listen for games on UDP port %1: %2</source>
        <translation>Auf UDP-Port %1 lässt sich nicht nach Spielen lauschen: %2</translation>
    </message>
    <message>
        <source>Please enter your name.</source>
        <translation>Bitte gib deinen Namen ein.</translation>
    </message>
    <message>
        <source>Please enter the host&apos;s address.</source>
        <translation>Bitte gib die Adresse des Gastgebers ein.</translation>
    </message>
    <message>
        <source>The game (quenzar) is not installed beside the lobby or on PATH.</source>
        <translation>Das Spiel (quenzar) ist weder neben der Lobby noch im PATH installiert.</translation>
    </message>
    <message>
        <source>Could not start %1: %2</source>
        <translation>%1 ließ sich nicht starten: %2</translation>
    </message>
    <message>
        <source>The game is starting. Closing the lobby ends it.</source>
        <translation>Das Spiel startet. Wer die Lobby schließt, beendet es.</translation>
    </message>
    <message>
        <source>Game</source>
        <translation>Spiel</translation>
    </message>
    <message>
        <source>Seats</source>
        <translation>Plätze</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Stand</translation>
    </message>
    <message>
        <source>Found on</source>
        <translation>Gefunden über</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source>LAN</source>
        <translation>LAN</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>running</source>
        <translation>läuft</translation>
    </message>
    <message>
        <source>waiting</source>
        <translation>wartet</translation>
    </message>
    <message>
        <source>Internet</source>
        <translation>Internet</translation>
    </message>
</context>
<context>
    <name>ScorePanel</name>
    <message>
        <source>Welcome To Quenzar</source>
        <translation>Willkommen bei Quenzar</translation>
    </message>
    <message>
        <source>Help Save Zibbo!!</source>
        <translation>Hilf, Zibbo zu retten!!</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>Aktuell</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Nächste</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>Spieler</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Gesamt</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>Letzte</translation>
    </message>
</context>
<context>
    <name>Tabout</name>
    <message>
        <source>About Quenzar</source>
        <translation>Über Quenzar</translation>
    </message>
    <message>
        <source>A tile-blasting game for one to six players.
Help Zibbo clear the Quenzar belt, one trail at a time.

Code: GPL-3.0-or-later. Artwork and sounds: CC-BY-SA-4.0,
made by the game&apos;s own generators.</source>
        <translation>Ein Kachel-Sprengspiel für einen bis sechs Spieler.
Hilf Zibbo, den Quenzar-Gürtel zu räumen, Spur für Spur.

Code: GPL-3.0-or-later. Grafik und Klänge: CC-BY-SA-4.0,
erzeugt von den spieleigenen Generatoren.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TallyBook</name>
    <message>
        <source>The tally could not be saved: %1</source>
        <translation>Die Bilanz ließ sich nicht speichern: %1</translation>
    </message>
    <message>
        <source>The tally file %1 could not be read (%2); it was kept as %3 and a new tally is started.</source>
        <translation>Die Bilanzdatei %1 ließ sich nicht lesen (%2); sie wurde als %3 aufbewahrt und eine neue Bilanz begonnen.</translation>
    </message>
    <message>
        <source>The tally file %1 could not be read (%2) and could not be moved aside; the tally is not saved in this run.</source>
        <translation>Die Bilanzdatei %1 ließ sich nicht lesen (%2) und nicht beiseitelegen; die Bilanz wird in dieser Sitzung nicht gespeichert.</translation>
    </message>
</context>
<context>
    <name>Tchat</name>
    <message>
        <source>Quenzar</source>
        <translation>Quenzar</translation>
    </message>
    <message>
        <source>Start Game</source>
        <translation>Spiel starten</translation>
    </message>
    <message>
        <source>Welcome to Quenzar!</source>
        <translation>Willkommen bei Quenzar!</translation>
    </message>
    <message>
        <source>Welcome To Quenzar</source>
        <translation>Willkommen bei Quenzar</translation>
    </message>
    <message>
        <source>Has Won the Game!!</source>
        <translation>hat das Spiel gewonnen!!</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Play Sounds</source>
        <translation>Klänge abspielen</translation>
    </message>
    <message>
        <source>Post High Score</source>
        <translation>Bestpunktzahl einsenden</translation>
    </message>
    <message>
        <source>Show Winner&apos;s Path</source>
        <translation>Weg des Siegers zeigen</translation>
    </message>
    <message>
        <source>Text Color</source>
        <translation>Textfarbe</translation>
    </message>
    <message>
        <source>Action Color</source>
        <translation>Aktionsfarbe</translation>
    </message>
    <message>
        <source>Text Size</source>
        <translation>Textgröße</translation>
    </message>
    <message>
        <source>Scroll Chat Off</source>
        <translation>Chat nicht mitrollen</translation>
    </message>
    <message>
        <source>Clear Main Chat</source>
        <translation>Chat leeren</translation>
    </message>
    <message>
        <source>Just Watch</source>
        <translation>Nur zuschauen</translation>
    </message>
    <message>
        <source>Tile Set</source>
        <translation>Kachelsatz</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <source>View Tally</source>
        <translation>Bilanz anzeigen</translation>
    </message>
    <message>
        <source>Spy List</source>
        <translation>Zuschauerliste</translation>
    </message>
    <message>
        <source>Phrase List</source>
        <translation>Satzliste</translation>
    </message>
    <message>
        <source>The Story</source>
        <translation>Die Geschichte</translation>
    </message>
    <message>
        <source>Normal High Scores</source>
        <translation>Bestenliste Normal</translation>
    </message>
    <message>
        <source>Classic High Scores</source>
        <translation>Bestenliste Klassisch</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Content</source>
        <translation>Inhalt</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Remove From Game</source>
        <translation>Aus dem Spiel entfernen</translation>
    </message>
    <message>
        <source>Set to Just Watch</source>
        <translation>Nur zuschauen lassen</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Loading Solo Game..Please wait.</source>
        <translation>Das Solospiel wird geladen … Bitte warten.</translation>
    </message>
    <message>
        <source>Loading Multi-player Game.. Please Wait.</source>
        <translation>Das Mehrspielerspiel wird geladen … Bitte warten.</translation>
    </message>
    <message>
        <source>You are Connected.</source>
        <translation>Du bist verbunden.</translation>
    </message>
    <message>
        <source>%1 is Connected.</source>
        <translation>%1 ist verbunden.</translation>
    </message>
    <message>
        <source>You are spying.</source>
        <translation>Du schaust zu.</translation>
    </message>
    <message>
        <source>%1 is spying.</source>
        <translation>%1 schaut zu.</translation>
    </message>
    <message>
        <source>%1 disconnected.</source>
        <translation>%1 hat die Verbindung getrennt.</translation>
    </message>
    <message>
        <source>%1 has left.</source>
        <translation>%1 ist gegangen.</translation>
    </message>
    <message>
        <source>%1 is just watching</source>
        <translation>%1 schaut nur zu</translation>
    </message>
    <message>
        <source>%1 now playing again</source>
        <translation>%1 spielt wieder mit</translation>
    </message>
    <message>
        <source>%1 has a different version of the game then you.</source>
        <translation>%1 hat eine andere Version des Spiels als du.</translation>
    </message>
    <message>
        <source>You have a differnt version of the game then the host.</source>
        <translation>Du hast eine andere Version des Spiels als der Gastgeber.</translation>
    </message>
    <message>
        <source>Game is full</source>
        <translation>Das Spiel ist voll</translation>
    </message>
    <message>
        <source>Invalid Move</source>
        <translation>Ungültiger Zug</translation>
    </message>
    <message>
        <source>Invalid Tile</source>
        <translation>Ungültige Kachel</translation>
    </message>
    <message>
        <source>Trail Score: %1</source>
        <translation>Spurpunkte: %1</translation>
    </message>
    <message>
        <source>Transport!</source>
        <translation>Transporter!</translation>
    </message>
    <message>
        <source>Missions Per Game: %1</source>
        <translation>Missionen pro Spiel: %1</translation>
    </message>
    <message>
        <source>%1 has started a CLASSIC game.</source>
        <translation>%1 hat ein KLASSISCHES Spiel gestartet.</translation>
    </message>
    <message>
        <source>%1 has started a game.</source>
        <translation>%1 hat ein Spiel gestartet.</translation>
    </message>
    <message>
        <source>Mission: %1</source>
        <translation>Mission: %1</translation>
    </message>
    <message>
        <source>%1&apos;s turn</source>
        <translation>%1 ist dran</translation>
    </message>
    <message>
        <source>%1&apos;s turn.</source>
        <translation>%1 ist dran.</translation>
    </message>
    <message>
        <source>Turn Over</source>
        <translation>Runde vorbei</translation>
    </message>
    <message>
        <source>Out of Moves!</source>
        <translation>Keine Züge mehr!</translation>
    </message>
    <message>
        <source>Cleared the Board! Bonus +200!</source>
        <translation>Brett geräumt! Bonus +200!</translation>
    </message>
    <message>
        <source>Out of Time!</source>
        <translation>Die Zeit ist um!</translation>
    </message>
    <message>
        <source>Everyone has completed this turn!</source>
        <translation>Alle haben diese Runde beendet!</translation>
    </message>
    <message>
        <source>Time: %1</source>
        <translation>Zeit: %1</translation>
    </message>
    <message>
        <source>%1 has Won the Game!</source>
        <translation>%1 hat das Spiel gewonnen!</translation>
    </message>
    <message>
        <source>&lt;Enter Chat Here&gt;</source>
        <translation>&lt;Hier chatten&gt;</translation>
    </message>
    <message>
        <source>Computer Opponents</source>
        <translation>Computergegner</translation>
    </message>
    <message>
        <source>Strength</source>
        <translation>Spielstärke</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Easy</source>
        <translation>Leicht</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Hard</source>
        <translation>Schwer</translation>
    </message>
    <message>
        <source>Cannot reach the host at %1 port %2: %3. Trying again every %4 seconds.</source>
        <translation>Der Gastgeber unter %1 Port %2 ist nicht erreichbar: %3. Neuer Versuch alle %4 Sekunden.</translation>
    </message>
    <message>
        <source>%1 more errors: %2</source>
        <translation>%1 weitere Fehler: %2</translation>
    </message>
</context>
<context>
    <name>Tdownload</name>
    <message>
        <source>Download The Korv44 Lobby</source>
        <translation>Die Korv44-Lobby herunterladen</translation>
    </message>
    <message>
        <source>Download The Korv44 Lobby Now to play this  and other exciting games online with other players!</source>
        <translation>Lade jetzt die Korv44-Lobby herunter, um dieses und andere spannende Spiele online mit anderen zu spielen!</translation>
    </message>
    <message>
        <source>Download And Install The Korv44 Lobby Now</source>
        <translation>Korv44-Lobby jetzt herunterladen und installieren</translation>
    </message>
    <message>
        <source>Stop Download</source>
        <translation>Download abbrechen</translation>
    </message>
    <message>
        <source>To proceed to the game without the ability to play against others click the button below.</source>
        <translation>Um ohne Mitspieler weiterzuspielen, klicke auf die Schaltfläche unten.</translation>
    </message>
    <message>
        <source>Play Solo Game</source>
        <translation>Allein spielen</translation>
    </message>
    <message>
        <source>If you already have The Korv44 Lobby and you wish to play with others then click the button below to close this game and open The Korv44 Lobby.</source>
        <translation>Wenn du die Korv44-Lobby schon hast und mit anderen spielen möchtest, klicke auf die Schaltfläche unten: Das Spiel schließt sich und die Korv44-Lobby öffnet sich.</translation>
    </message>
    <message>
        <source>Play with Others</source>
        <translation>Mit anderen spielen</translation>
    </message>
    <message>
        <source>Download Aborted</source>
        <translation>Download abgebrochen</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>%1 lässt sich nicht schreiben: %2</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>Lädt</translation>
    </message>
    <message>
        <source>Download has been aborted.</source>
        <translation>Der Download wurde abgebrochen.</translation>
    </message>
    <message>
        <source>Please close the game and open the Korv44 Lobby using the icon on your desktop or using the your Window&apos;s start-up menu.</source>
        <translation>Bitte schließe das Spiel und öffne die Korv44-Lobby über das Symbol auf deinem Schreibtisch oder über das Startmenü.</translation>
    </message>
    <message>
        <source>An Error has Occurred.</source>
        <translation>Ein Fehler ist aufgetreten.</translation>
    </message>
    <message>
        <source>Downloading: %1</source>
        <translation>Lade herunter: %1</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 Bytes</translation>
    </message>
    <message>
        <source>Received %1 bytes</source>
        <translation>%1 Bytes empfangen</translation>
    </message>
    <message>
        <source>Cannot replace %1.</source>
        <translation>%1 lässt sich nicht ersetzen.</translation>
    </message>
    <message>
        <source>Installing</source>
        <translation>Installiert</translation>
    </message>
    <message>
        <source>its signature %1 could not be fetched (%2)</source>
        <translation>seine Signatur %1 ließ sich nicht abrufen (%2)</translation>
    </message>
    <message>
        <source>its signature %1 is not a signature</source>
        <translation>seine Signatur %1 ist keine Signatur</translation>
    </message>
    <message>
        <source>this game trusts no key to check installers with (none was built in, and %1 lists none)</source>
        <translation>dieses Spiel vertraut keinem Schlüssel, um Installer zu prüfen (keiner ist eingebaut, und %1 nennt keinen)</translation>
    </message>
    <message>
        <source>this game trusts no key to check installers with (none was built in, and %1)</source>
        <translation>dieses Spiel vertraut keinem Schlüssel, um Installer zu prüfen (keiner ist eingebaut, und %1)</translation>
    </message>
    <message>
        <source>it cannot be read back: %1</source>
        <translation>er lässt sich nicht zurücklesen: %1</translation>
    </message>
    <message>
        <source>its signature %1 does not match it under any key this game trusts</source>
        <translation>seine Signatur %1 passt unter keinem Schlüssel, dem dieses Spiel vertraut</translation>
    </message>
    <message>
        <source> It was kept as %1.</source>
        <translation> Er wurde als %1 aufbewahrt.</translation>
    </message>
    <message>
        <source>To play with others, install the lobby from your system&apos;s packages and open %1.</source>
        <translation>Um mit anderen zu spielen, installiere die Lobby aus den Paketen deines Systems und öffne %1.</translation>
    </message>
    <message>
        <source>To play with others, open the installed lobby, %1, with &quot;Play with Others&quot;.</source>
        <translation>Um mit anderen zu spielen, öffne die installierte Lobby, %1, mit „Mit anderen spielen“.</translation>
    </message>
    <message>
        <source>The installer was not run: %1.</source>
        <translation>Der Installer wurde nicht ausgeführt: %1.</translation>
    </message>
</context>
<context>
    <name>Tgamestart</name>
    <message>
        <source>Quenzar - Game Start</source>
        <translation>Quenzar - Spielstart</translation>
    </message>
    <message>
        <source>Game Options</source>
        <translation>Spieloptionen</translation>
    </message>
    <message>
        <source>Classic Game</source>
        <translation>Klassisches Spiel</translation>
    </message>
    <message>
        <source>Start Game</source>
        <translation>Spiel starten</translation>
    </message>
</context>
<context>
    <name>Thelp</name>
    <message>
        <source>Quenzar - Help</source>
        <translation>Quenzar - Hilfe</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>Thighscore</name>
    <message>
        <source>Quenzar - High Scores</source>
        <translation>Quenzar - Bestenliste</translation>
    </message>
    <message>
        <source>Quenzar High Scores</source>
        <translation>Quenzar-Bestenliste</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Loading the high scores...</source>
        <translation>Die Bestenliste wird geladen …</translation>
    </message>
    <message>
        <source>the page is too large</source>
        <translation>die Seite ist zu groß</translation>
    </message>
    <message>
        <source>The high scores could not be fetched: %1</source>
        <translation>Die Bestenliste ließ sich nicht abrufen: %1</translation>
    </message>
    <message>
        <source>&quot;Post High Score&quot; could not be saved: %1</source>
        <translation>„Post High Score“ ließ sich nicht speichern: %1</translation>
    </message>
    <message>
        <source>The score was not posted: %1</source>
        <translation>Die Punktzahl wurde nicht eingetragen: %1</translation>
    </message>
</context>
<context>
    <name>TileSets</name>
    <message>
        <source>Cannot load the tile set %1: %2 (%3)</source>
        <translation>Der Kachelsatz %1 lässt sich nicht laden: %2 (%3)</translation>
    </message>
    <message>
        <source>Cannot load the tile set %1: the picture is %2 x %3 pixels, a tile set is %4 x %5 (%6)</source>
        <translation>Der Kachelsatz %1 lässt sich nicht laden: Das Bild ist %2 x %3 Pixel groß, ein Kachelsatz %4 x %5 (%6)</translation>
    </message>
</context>
<context>
    <name>Tphrases</name>
    <message>
        <source>Quenzar - Phrase Buttons</source>
        <translation>Quenzar - Satzknöpfe</translation>
    </message>
    <message>
        <source>Phrase Button %1:</source>
        <translation>Satzknopf %1:</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
</context>
<context>
    <name>Tspylist</name>
    <message>
        <source>QZ- Spys</source>
        <translation>QZ - Zuschauer</translation>
    </message>
    <message>
        <source>Remove From Game</source>
        <translation>Aus dem Spiel entfernen</translation>
    </message>
    <message>
        <source>Spy List</source>
        <translation>Zuschauerliste</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>Tstory</name>
    <message>
        <source>&lt;h2 style=&apos;color:#00ff00&apos;&gt;The Story of Zibbo&lt;/h2&gt;&lt;p&gt;Far beyond the last lighthouse of the galaxy lies the Quenzar belt, a lazy river of planets that drift along in neat little rows of six. Zibbo, a small green keeper with very large eyes, has looked after the belt for as long as anyone can remember. He polishes the ringed planets, tucks the moons in at night and counts the cratered ones twice, just in case.&lt;/p&gt;&lt;p&gt;One day the Grumbling Nebula sneezed. Planets tumbled out of their rows and jammed together, yellow against green, orange against purple, and red against everything, until not even a comet could squeeze through. The ships stopped sailing. The moons could no longer see each other. Zibbo&apos;s eyes grew larger still.&lt;/p&gt;&lt;p&gt;Zibbo cannot clear the belt alone: his arms are just long enough to hold a cup of star tea. So he has sent a call across the galaxy for blasters, friendly pilots who clear the jams one planet at a time. The trick, he says, is to follow a trail. Blast a planet, then one right beside it, then the next, and the belt hums a little louder with every link. Transport ships carry a trail across the patch, a bomb clears a whole neighbourhood (do warn the neighbours), and the shiny 2x and 3x markers make the belt hum twice or three times as loud.&lt;/p&gt;&lt;p&gt;Every mission the Nebula jams a fresh patch, and every blaster gets the very same patch to clear. When a mission is over, Zibbo replays the best trail for everyone to learn from. He calls it the Winner&apos;s Path, and he keeps a copy of each one in a shoebox under his bed.&lt;/p&gt;&lt;p&gt;So take your seat, keep an eye on the Current box, and &lt;b&gt;help save Zibbo!!&lt;/b&gt;&lt;/p&gt;</source>
        <translation>&lt;h2 style=&apos;color:#00ff00&apos;&gt;Die Geschichte von Zibbo&lt;/h2&gt;&lt;p&gt;Weit hinter dem letzten Leuchtturm der Galaxis liegt der Quenzar-Gürtel, ein träger Fluss aus Planeten, die in ordentlichen kleinen Sechserreihen dahintreiben. Zibbo, ein kleiner grüner Hüter mit sehr großen Augen, passt auf den Gürtel auf, solange sich irgendwer erinnern kann. Er poliert die Ringplaneten, bringt abends die Monde ins Bett und zählt die verkraterten zweimal, sicher ist sicher.&lt;/p&gt;&lt;p&gt;Eines Tages nieste der Brummelnebel. Die Planeten purzelten aus ihren Reihen und verkeilten sich, Gelb an Grün, Orange an Violett und Rot an allem, bis nicht einmal mehr ein Komet hindurchpasste. Die Schiffe kamen nicht mehr voran. Die Monde konnten einander nicht mehr sehen. Zibbos Augen wurden noch größer.&lt;/p&gt;&lt;p&gt;Allein kann Zibbo den Gürtel nicht räumen: Seine Arme sind gerade lang genug für eine Tasse Sternentee. Also hat er einen Ruf durch die Galaxis geschickt, nach Sprengmeistern, freundlichen Piloten, die den Stau Planet für Planet auflösen. Der Trick, sagt er, ist, einer Spur zu folgen. Spreng einen Planeten, dann einen direkt daneben, dann den nächsten, und der Gürtel summt mit jedem Glied ein wenig lauter. Transportschiffe tragen eine Spur quer über das Feld, eine Bombe räumt eine ganze Nachbarschaft (sag den Nachbarn Bescheid), und die glänzenden 2x- und 3x-Marken lassen den Gürtel doppelt oder dreimal so laut summen.&lt;/p&gt;&lt;p&gt;In jeder Mission verkeilt der Nebel ein frisches Feld, und jeder Sprengmeister bekommt genau dasselbe Feld zum Räumen. Ist eine Mission vorbei, spielt Zibbo die beste Spur noch einmal vor, damit alle daraus lernen. Er nennt sie den Weg des Siegers und bewahrt von jedem eine Kopie in einem Schuhkarton unter seinem Bett auf.&lt;/p&gt;&lt;p&gt;Also nimm Platz, behalte das Feld „Current“ im Auge und &lt;b&gt;hilf, Zibbo zu retten!!&lt;/b&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Quenzar - The Story</source>
        <translation>Quenzar - Die Geschichte</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>Ttallylist</name>
    <message>
        <source>Quenzar - Tally List</source>
        <translation>Quenzar - Bilanz</translation>
    </message>
    <message>
        <source>Total Games:</source>
        <translation>Spiele insgesamt:</translation>
    </message>
    <message>
        <source>Your Wins</source>
        <translation>Deine Siege</translation>
    </message>
    <message>
        <source>High Score:</source>
        <translation>Höchste Punktzahl:</translation>
    </message>
    <message>
        <source>Highest Trail:</source>
        <translation>Längste Spur:</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Gesamt</translation>
    </message>
    <message>
        <source>Session</source>
        <translation>Sitzung</translation>
    </message>
    <message>
        <source>%1 Wins:</source>
        <translation>Siege von %1:</translation>
    </message>
    <message>
        <source>Number of Games</source>
        <translation>Anzahl Spiele</translation>
    </message>
    <message>
        <source>Your Wins:</source>
        <translation>Deine Siege:</translation>
    </message>
    <message>
        <source>Neither Won:</source>
        <translation>Keiner gewann:</translation>
    </message>
    <message>
        <source>Players In Current Game</source>
        <translation>Spieler im laufenden Spiel</translation>
    </message>
    <message>
        <source>Players Being Tallied</source>
        <translation>Spieler in der Bilanz</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>This will delete %1&apos;s Tally, Are you want to delete it?</source>
        <translation>Damit wird die Bilanz von %1 gelöscht. Möchtest du sie wirklich löschen?</translation>
    </message>
    <message>
        <source>%1&apos;s Tally</source>
        <translation>Bilanz von %1</translation>
    </message>
</context>
<context>
    <name>WinnersPathPanel</name>
    <message>
        <source>Winner&apos;s Path</source>
        <translation>Weg des Siegers</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>Aktuell</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Nächste</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Punkte</translation>
    </message>
    <message>
        <source>Your options are not set to view the winner&apos;s path.</source>
        <translation>Deine Optionen sind nicht auf das Anzeigen des Wegs des Siegers eingestellt.</translation>
    </message>
</context>
</TS>
