<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>GameListing</name>
    <message>
        <source>The game directory at %1 cannot be reached: %2</source>
        <translation>L&apos;annuaire des parties à %1 est injoignable : %2</translation>
    </message>
    <message>
        <source>The game directory at %1 gave no token.</source>
        <translation>L&apos;annuaire des parties à %1 n&apos;a fourni aucun jeton.</translation>
    </message>
    <message>
        <source>The game is listed in the game directory at %1.</source>
        <translation>La partie figure dans l&apos;annuaire des parties à %1.</translation>
    </message>
    <message>
        <source>The game directory refused the listing.</source>
        <translation>L&apos;annuaire des parties a refusé l&apos;inscription.</translation>
    </message>
    <message>
        <source>Not listed in the game directory: %1</source>
        <translation>Absente de l&apos;annuaire des parties : %1</translation>
    </message>
</context>
<context>
    <name>HelpPages</name>
    <message>
        <source>&lt;h2&gt;Quenzar&lt;/h2&gt;&lt;p&gt;Quenzar is a tile-blasting game for one to six players. Up to three more people can join as &lt;i&gt;spies&lt;/i&gt; and watch. Every seated player gets a board of 6 &amp;times; 6 planets, and in every mission all players play &lt;b&gt;the same board at the same time&lt;/b&gt;, each on his own copy.&lt;/p&gt;&lt;p&gt;Blast the planet shown in the &lt;b&gt;Current&lt;/b&gt; box. Blast the next one right beside the last (up, down, left, right or diagonally) and your &lt;b&gt;trail&lt;/b&gt; grows: the first blast of a trail is worth 10 points, the second 20, the third 30, and so on. Transports, bombs and the 2x and 3x markers help the trail along. Empty the whole board for a bonus of 200 points.&lt;/p&gt;&lt;p&gt;A game is a number of missions of 90 seconds each: three in the &lt;b&gt;Normal game&lt;/b&gt;, six in the &lt;b&gt;Classic game&lt;/b&gt;. The highest total wins. If the lead is tied after the last mission, extra missions are played until one player is ahead.&lt;/p&gt;&lt;p&gt;After each mission the best player&apos;s mission is replayed for everyone: the &lt;b&gt;Winner&apos;s Path&lt;/b&gt;.&lt;/p&gt;&lt;p&gt;Read on: &lt;a href=&apos;page:1&apos;&gt;Connecting&lt;/a&gt;, &lt;a href=&apos;page:2&apos;&gt;Game Play&lt;/a&gt;, &lt;a href=&apos;page:3&apos;&gt;Scoring&lt;/a&gt;.&lt;/p&gt;</source>
        <translation>&lt;h2&gt;Quenzar&lt;/h2&gt;&lt;p&gt;Quenzar est un jeu d&apos;explosion de tuiles pour un à six joueurs. Jusqu&apos;à trois personnes de plus peuvent se joindre en &lt;i&gt;espions&lt;/i&gt; et regarder. Chaque joueur assis reçoit un plateau de 6 &amp;times; 6 planètes, et à chaque mission tous les joueurs jouent &lt;b&gt;le même plateau en même temps&lt;/b&gt;, chacun sur sa propre copie.&lt;/p&gt;&lt;p&gt;Faites exploser la planète montrée dans la case &lt;b&gt;Actuelle&lt;/b&gt;. Faites exploser la suivante juste à côté de la précédente (en haut, en bas, à gauche, à droite ou en diagonale) et votre &lt;b&gt;piste&lt;/b&gt; grandit : la première explosion d&apos;une piste vaut 10 points, la deuxième 20, la troisième 30, et ainsi de suite. Les transports, les bombes et les marqueurs 2x et 3x aident la piste. Videz tout le plateau pour un bonus de 200 points.&lt;/p&gt;&lt;p&gt;Une partie compte plusieurs missions de 90 secondes chacune : trois dans la &lt;b&gt;partie normale&lt;/b&gt;, six dans la &lt;b&gt;partie classique&lt;/b&gt;. Le total le plus élevé gagne. En cas d&apos;égalité en tête après la dernière mission, des missions supplémentaires sont jouées jusqu&apos;à ce qu&apos;un joueur mène.&lt;/p&gt;&lt;p&gt;Après chaque mission, la mission du meilleur joueur est rejouée pour tous : le &lt;b&gt;Parcours du gagnant&lt;/b&gt;.&lt;/p&gt;&lt;p&gt;Lire la suite : &lt;a href=&apos;page:1&apos;&gt;Connexion&lt;/a&gt;, &lt;a href=&apos;page:2&apos;&gt;Déroulement&lt;/a&gt;, &lt;a href=&apos;page:3&apos;&gt;Décompte des points&lt;/a&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;h2&gt;Connecting&lt;/h2&gt;&lt;h3&gt;Playing alone&lt;/h3&gt;&lt;p&gt;Start Quenzar without parameters. It hosts a game on your own computer, you join it as &lt;i&gt;You&lt;/i&gt;, and the window that offers the lobby appears. Choose &lt;b&gt;File / Start Game&lt;/b&gt; (or the start button) to begin.&lt;/p&gt;&lt;h3&gt;Playing with others&lt;/h3&gt;&lt;p&gt;The lobby starts Quenzar with three parameters: your name, the address of the host, and &lt;tt&gt;true&lt;/tt&gt; to host the game or &lt;tt&gt;false&lt;/tt&gt; to join it. You can start it the same way yourself:&lt;/p&gt;&lt;pre&gt;quenzar Ann 192.0.2.7 false&lt;/pre&gt;&lt;p&gt;The hosting player&apos;s Quenzar listens on TCP port &lt;b&gt;7772&lt;/b&gt;. Players who join connect to that port, so the host&apos;s firewall and router must let it through. When the chat shows &lt;i&gt;You are Connected.&lt;/i&gt; you are in.&lt;/p&gt;&lt;ul&gt;&lt;li&gt;Six players get a seat; three more can watch as spies (&lt;b&gt;View / Spy List&lt;/b&gt;). A tenth connection is told that the game is full.&lt;/li&gt;&lt;li&gt;Only the host starts a game and chooses between the Normal and the Classic game. The host can also remove a player or set him to watch, from the pop-up menu on the player&apos;s name.&lt;/li&gt;&lt;li&gt;All players must run the same version of Quenzar (see &lt;b&gt;Help / About&lt;/b&gt;); the host is told when someone joins with another one.&lt;/li&gt;&lt;li&gt;A player who joins during a game takes part from the next mission on.&lt;/li&gt;&lt;li&gt;When the host leaves, the game ends for everyone.&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;h2&gt;Connexion&lt;/h2&gt;&lt;h3&gt;Jouer seul&lt;/h3&gt;&lt;p&gt;Lancez Quenzar sans paramètres. Il héberge une partie sur votre propre ordinateur, vous la rejoignez sous le nom &lt;i&gt;You&lt;/i&gt;, et la fenêtre qui propose le salon apparaît. Choisissez &lt;b&gt;Fichier / Lancer la partie&lt;/b&gt; (ou le bouton de départ) pour commencer.&lt;/p&gt;&lt;h3&gt;Jouer avec d&apos;autres&lt;/h3&gt;&lt;p&gt;Le salon lance Quenzar avec trois paramètres : votre nom, l&apos;adresse de l&apos;hôte, et &lt;tt&gt;true&lt;/tt&gt; pour héberger la partie ou &lt;tt&gt;false&lt;/tt&gt; pour la rejoindre. Vous pouvez aussi le lancer vous-même de la même façon :&lt;/p&gt;&lt;pre&gt;quenzar Ann 192.0.2.7 false&lt;/pre&gt;&lt;p&gt;Le Quenzar du joueur qui héberge écoute sur le port TCP &lt;b&gt;7772&lt;/b&gt;. Les joueurs qui rejoignent se connectent à ce port, le pare-feu et le routeur de l&apos;hôte doivent donc le laisser passer. Quand le chat affiche &lt;i&gt;Vous êtes connecté.&lt;/i&gt;, vous êtes dans la partie.&lt;/p&gt;&lt;ul&gt;&lt;li&gt;Six joueurs ont une place ; trois de plus peuvent regarder en espions (&lt;b&gt;Affichage / Liste des espions&lt;/b&gt;). Une dixième connexion apprend que la partie est pleine.&lt;/li&gt;&lt;li&gt;Seul l&apos;hôte lance une partie et choisit entre la partie normale et la partie classique. L&apos;hôte peut aussi retirer un joueur ou le mettre en spectateur, depuis le menu contextuel sur le nom du joueur.&lt;/li&gt;&lt;li&gt;Tous les joueurs doivent utiliser la même version de Quenzar (voir &lt;b&gt;Aide / À propos&lt;/b&gt;) ; l&apos;hôte est prévenu quand quelqu&apos;un rejoint avec une autre.&lt;/li&gt;&lt;li&gt;Un joueur qui rejoint pendant une partie joue à partir de la mission suivante.&lt;/li&gt;&lt;li&gt;Quand l&apos;hôte s&apos;en va, la partie se termine pour tout le monde.&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>&lt;h2&gt;Game Play&lt;/h2&gt;&lt;p&gt;The &lt;b&gt;Current&lt;/b&gt; box shows the planet you may blast now; the &lt;b&gt;Next&lt;/b&gt; box shows the one that follows. Click a planet of the Current&apos;s colour. A click on another colour is an &lt;i&gt;Invalid Move&lt;/i&gt; and costs you nothing but time. The Current only ever shows colours that are still on your board.&lt;/p&gt;&lt;h3&gt;Trails&lt;/h3&gt;&lt;p&gt;A blast right next to your previous one (any of the eight neighbours) continues your trail, and every further link is worth more. A blast anywhere else banks the trail&apos;s points and starts a new trail. The blast marks of the running trail stay on the board until a new trail begins.&lt;/p&gt;&lt;h3&gt;Special cells&lt;/h3&gt;&lt;ul&gt;&lt;li&gt;&lt;b&gt;Transport&lt;/b&gt; (a ship): a planet on a transport continues the trail from anywhere, and so does the click after it.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Bomb&lt;/b&gt;: blasting the bomb&apos;s planet blows up every planet around it. In the Normal game the bomb&apos;s planet continues the trail from anywhere, and after the explosion its cell acts as a transport for your next click. In the Classic game the bomb only continues a trail the usual way; afterwards it stays &lt;i&gt;armed&lt;/i&gt;, and a click on the ring of cells two steps away from it continues the trail.&lt;/li&gt;&lt;li&gt;&lt;b&gt;2x&lt;/b&gt; and &lt;b&gt;3x&lt;/b&gt;: multiply the points (see &lt;a href=&apos;page:3&apos;&gt;Scoring&lt;/a&gt;).&lt;/li&gt;&lt;li&gt;&lt;b&gt;Multi-image&lt;/b&gt;: in the Normal game it may turn up as your Current, and then any planet may be blasted. In the Classic game up to three multi-images lie on the board, and a multi-image planet may be blasted whatever the Current is.&lt;/li&gt;&lt;/ul&gt;&lt;h3&gt;Missions&lt;/h3&gt;&lt;p&gt;A mission lasts 90 seconds. It ends for you when you have cleared your board or when the clock runs out, and for everybody when all have cleared their boards or time is up. Between missions the best mission is replayed in the &lt;b&gt;Winner&apos;s Path&lt;/b&gt; panel (switch it off with &lt;b&gt;Options / Show Winner&apos;s Path&lt;/b&gt;).&lt;/p&gt;&lt;p&gt;&lt;b&gt;Options / Just Watch&lt;/b&gt; takes you out of the play while staying in the game.&lt;/p&gt;&lt;h3&gt;Chat and phrases&lt;/h3&gt;&lt;p&gt;Type into the line under the chat and press Enter. A line starting with &lt;tt&gt;/me&lt;/tt&gt; is an action: &lt;tt&gt;/me waves&lt;/tt&gt; shows &lt;i&gt;Ann waves&lt;/i&gt;. The buttons P1 to P10 send your phrases into everybody&apos;s speech bubble; change them with &lt;b&gt;View / Phrase List&lt;/b&gt;. Links starting with &lt;tt&gt;http://&lt;/tt&gt;, &lt;tt&gt;https://&lt;/tt&gt;, &lt;tt&gt;ftp://&lt;/tt&gt;, &lt;tt&gt;mailto:&lt;/tt&gt; or &lt;tt&gt;www.&lt;/tt&gt; can be clicked; any other kind of link stays plain text and is never opened.&lt;/p&gt;</source>
        <translation>&lt;h2&gt;Déroulement&lt;/h2&gt;&lt;p&gt;La case &lt;b&gt;Actuelle&lt;/b&gt; montre la planète que vous pouvez faire exploser maintenant ; la case &lt;b&gt;Suivante&lt;/b&gt; montre celle qui vient ensuite. Cliquez sur une planète de la couleur de l&apos;Actuelle. Un clic sur une autre couleur est un &lt;i&gt;Coup invalide&lt;/i&gt; et ne vous coûte que du temps. L&apos;Actuelle ne montre que des couleurs encore présentes sur votre plateau.&lt;/p&gt;&lt;h3&gt;Pistes&lt;/h3&gt;&lt;p&gt;Une explosion juste à côté de la précédente (l&apos;une des huit voisines) prolonge votre piste, et chaque maillon suivant vaut davantage. Une explosion ailleurs encaisse les points de la piste et en commence une nouvelle. Les traces d&apos;explosion de la piste en cours restent sur le plateau jusqu&apos;au début d&apos;une nouvelle piste.&lt;/p&gt;&lt;h3&gt;Cases spéciales&lt;/h3&gt;&lt;ul&gt;&lt;li&gt;&lt;b&gt;Transport&lt;/b&gt; (un vaisseau) : une planète sur un transport prolonge la piste depuis n&apos;importe où, et le clic suivant aussi.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Bombe&lt;/b&gt; : faire exploser la planète de la bombe fait exploser toutes les planètes autour. Dans la partie normale, la planète de la bombe prolonge la piste depuis n&apos;importe où, et après l&apos;explosion sa case sert de transport pour votre clic suivant. Dans la partie classique, la bombe ne prolonge une piste que de la manière habituelle ; ensuite elle reste &lt;i&gt;armée&lt;/i&gt;, et un clic sur l&apos;anneau de cases à deux pas d&apos;elle prolonge la piste.&lt;/li&gt;&lt;li&gt;&lt;b&gt;2x&lt;/b&gt; et &lt;b&gt;3x&lt;/b&gt; : multiplient les points (voir &lt;a href=&apos;page:3&apos;&gt;Décompte des points&lt;/a&gt;).&lt;/li&gt;&lt;li&gt;&lt;b&gt;Multi-image&lt;/b&gt; : dans la partie normale elle peut apparaître comme votre Actuelle, et alors n&apos;importe quelle planète peut exploser. Dans la partie classique, jusqu&apos;à trois multi-images se trouvent sur le plateau, et une planète multi-image peut exploser quelle que soit l&apos;Actuelle.&lt;/li&gt;&lt;/ul&gt;&lt;h3&gt;Missions&lt;/h3&gt;&lt;p&gt;Une mission dure 90 secondes. Elle se termine pour vous quand vous avez vidé votre plateau ou quand le temps est écoulé, et pour tout le monde quand tous ont vidé leur plateau ou que le temps est fini. Entre les missions, la meilleure mission est rejouée dans le panneau &lt;b&gt;Parcours du gagnant&lt;/b&gt; (désactivez-le avec &lt;b&gt;Options / Montrer le parcours du gagnant&lt;/b&gt;).&lt;/p&gt;&lt;p&gt;&lt;b&gt;Options / Seulement regarder&lt;/b&gt; vous retire du jeu tout en restant dans la partie.&lt;/p&gt;&lt;h3&gt;Chat et phrases&lt;/h3&gt;&lt;p&gt;Tapez dans la ligne sous le chat et appuyez sur Entrée. Une ligne qui commence par &lt;tt&gt;/me&lt;/tt&gt; est une action : &lt;tt&gt;/me salue&lt;/tt&gt; affiche &lt;i&gt;Ann salue&lt;/i&gt;. Les boutons P1 à P10 envoient vos phrases dans la bulle de tout le monde ; modifiez-les avec &lt;b&gt;Affichage / Liste des phrases&lt;/b&gt;. Les liens qui commencent par &lt;tt&gt;http://&lt;/tt&gt;, &lt;tt&gt;https://&lt;/tt&gt;, &lt;tt&gt;ftp://&lt;/tt&gt;, &lt;tt&gt;mailto:&lt;/tt&gt; ou &lt;tt&gt;www.&lt;/tt&gt; sont cliquables ; tout autre genre de lien reste du texte simple et n&apos;est jamais ouvert.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;h2&gt;Scoring&lt;/h2&gt;&lt;p&gt;The &lt;i&gt;n&lt;/i&gt;-th blast of a trail is worth &lt;i&gt;n&lt;/i&gt; &amp;times; 10 points, so a trail of four blasts brings 10 + 20 + 30 + 40 = 100 points. The number that flashes on a blasted cell is that blast&apos;s points; the status line shows the trail so far. A trail is banked when it breaks and when the mission ends.&lt;/p&gt;&lt;table border=&apos;1&apos; cellpadding=&apos;4&apos; cellspacing=&apos;0&apos;&gt;&lt;tr&gt;&lt;th&gt;&lt;/th&gt;&lt;th&gt;Normal game&lt;/th&gt;&lt;th&gt;Classic game&lt;/th&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;2x / 3x&lt;/b&gt;&lt;/td&gt;&lt;td&gt;doubles (triples) the trail&apos;s length and the whole trail score so far&lt;/td&gt;&lt;td&gt;doubles (triples) the points of that one blast; the next blasts of the trail build on the larger value&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;Bomb&lt;/b&gt;&lt;/td&gt;&lt;td&gt;every planet it blows up lengthens the trail by one; the explosion then scores the new length &amp;times; 10 for every planet it blew up and once more for the bomb; markers under those planets multiply the trail&lt;/td&gt;&lt;td&gt;the bomb&apos;s own click scores nothing; the explosion scores the last blast&apos;s points (10 if the trail just began) for every planet it blew up and once more for the bomb; markers under those planets multiply them&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;Next blast&lt;/b&gt;&lt;/td&gt;&lt;td&gt;(length + 1) &amp;times; 10&lt;/td&gt;&lt;td&gt;the previous blast&apos;s points + 10&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;p&gt;&lt;b&gt;Clearing the board&lt;/b&gt; adds 200 points.&lt;/p&gt;&lt;p&gt;Your total is the sum of your missions. The highest total after the last mission wins; a tie at the top means another mission.&lt;/p&gt;&lt;p&gt;With &lt;b&gt;Options / Post High Score&lt;/b&gt; on, a winning score is sent to the online high-score lists (&lt;b&gt;View / Normal High Scores&lt;/b&gt;, &lt;b&gt;Classic High Scores&lt;/b&gt;). &lt;b&gt;View / View Tally&lt;/b&gt; keeps your results against the players you met and your personal best.&lt;/p&gt;</source>
        <translation>&lt;h2&gt;Décompte des points&lt;/h2&gt;&lt;p&gt;La &lt;i&gt;n&lt;/i&gt;-ième explosion d&apos;une piste vaut &lt;i&gt;n&lt;/i&gt; &amp;times; 10 points, une piste de quatre explosions rapporte donc 10 + 20 + 30 + 40 = 100 points. Le nombre qui s&apos;affiche sur une case explosée donne les points de cette explosion ; la ligne d&apos;état montre la piste jusqu&apos;ici. Une piste est encaissée quand elle se rompt et quand la mission se termine.&lt;/p&gt;&lt;table border=&apos;1&apos; cellpadding=&apos;4&apos; cellspacing=&apos;0&apos;&gt;&lt;tr&gt;&lt;th&gt;&lt;/th&gt;&lt;th&gt;Partie normale&lt;/th&gt;&lt;th&gt;Partie classique&lt;/th&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;2x / 3x&lt;/b&gt;&lt;/td&gt;&lt;td&gt;double (triple) la longueur de la piste et tout le score de la piste jusqu&apos;ici&lt;/td&gt;&lt;td&gt;double (triple) les points de cette seule explosion ; les explosions suivantes de la piste partent de la valeur plus grande&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;Bombe&lt;/b&gt;&lt;/td&gt;&lt;td&gt;chaque planète qu&apos;elle fait exploser allonge la piste d&apos;un maillon ; l&apos;explosion rapporte ensuite la nouvelle longueur &amp;times; 10 pour chaque planète explosée et une fois de plus pour la bombe ; les marqueurs sous ces planètes multiplient la piste&lt;/td&gt;&lt;td&gt;le clic sur la bombe elle-même ne rapporte rien ; l&apos;explosion rapporte les points de la dernière explosion (10 si la piste vient de commencer) pour chaque planète explosée et une fois de plus pour la bombe ; les marqueurs sous ces planètes les multiplient&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;Explosion suivante&lt;/b&gt;&lt;/td&gt;&lt;td&gt;(longueur + 1) &amp;times; 10&lt;/td&gt;&lt;td&gt;les points de l&apos;explosion précédente + 10&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;p&gt;&lt;b&gt;Vider le plateau&lt;/b&gt; ajoute 200 points.&lt;/p&gt;&lt;p&gt;Votre total est la somme de vos missions. Le total le plus élevé après la dernière mission gagne ; une égalité en tête signifie une mission de plus.&lt;/p&gt;&lt;p&gt;Avec &lt;b&gt;Options / Publier le meilleur score&lt;/b&gt; activé, un score gagnant est envoyé aux listes de meilleurs scores en ligne (&lt;b&gt;Affichage / Meilleurs scores (normal)&lt;/b&gt;, &lt;b&gt;Meilleurs scores (classique)&lt;/b&gt;). &lt;b&gt;Affichage / Afficher le bilan&lt;/b&gt; garde vos résultats contre les joueurs rencontrés et votre record personnel.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;h2&gt;Licence&lt;/h2&gt;&lt;p&gt;Quenzar is free software: you can redistribute it and/or modify it under the terms of the GNU General Public License as published by the Free Software Foundation, either version 3 of the License, or (at your option) any later version (&lt;b&gt;GPL-3.0-or-later&lt;/b&gt;).&lt;/p&gt;&lt;p&gt;Quenzar is distributed in the hope that it will be useful, but WITHOUT ANY WARRANTY; without even the implied warranty of MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE. See the GNU General Public License for more details: https://www.gnu.org/licenses/gpl-3.0.html&lt;/p&gt;&lt;p&gt;The artwork and the sounds (the planets and markers, the mascot Zibbo, the window pictures and every sound effect) were made by the game&apos;s own generators in its &lt;tt&gt;tools&lt;/tt&gt; folder and are licensed under the Creative Commons Attribution-ShareAlike 4.0 International licence (&lt;b&gt;CC-BY-SA-4.0&lt;/b&gt;): https://creativecommons.org/licenses/by-sa/4.0/&lt;/p&gt;</source>
        <translation>&lt;h2&gt;Licence&lt;/h2&gt;&lt;p&gt;Quenzar est un logiciel libre : vous pouvez le redistribuer et/ou le modifier selon les termes de la GNU General Public License telle que publiée par la Free Software Foundation, soit la version 3 de la licence, soit (à votre choix) toute version ultérieure (&lt;b&gt;GPL-3.0-or-later&lt;/b&gt;).&lt;/p&gt;&lt;p&gt;Quenzar est distribué dans l&apos;espoir qu&apos;il sera utile, mais SANS AUCUNE GARANTIE ; sans même la garantie implicite de QUALITÉ MARCHANDE ou d&apos;ADÉQUATION À UN USAGE PARTICULIER. Voir la GNU General Public License pour plus de détails : https://www.gnu.org/licenses/gpl-3.0.html&lt;/p&gt;&lt;p&gt;Les images et les sons (les planètes et les marqueurs, la mascotte Zibbo, les images des fenêtres et chaque effet sonore) ont été créés par les propres générateurs du jeu dans son dossier &lt;tt&gt;tools&lt;/tt&gt; et sont sous licence Creative Commons Attribution - Partage dans les mêmes conditions 4.0 International (&lt;b&gt;CC-BY-SA-4.0&lt;/b&gt;) : https://creativecommons.org/licenses/by-sa/4.0/&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Yellow planet</source>
        <translation>Planète jaune</translation>
    </message>
    <message>
        <source>a planet colour</source>
        <translation>une couleur de planète</translation>
    </message>
    <message>
        <source>Green planet</source>
        <translation>Planète verte</translation>
    </message>
    <message>
        <source>Orange planet</source>
        <translation>Planète orange</translation>
    </message>
    <message>
        <source>Purple planet</source>
        <translation>Planète violette</translation>
    </message>
    <message>
        <source>Red planet</source>
        <translation>Planète rouge</translation>
    </message>
    <message>
        <source>Multi-image</source>
        <translation>Multi-image</translation>
    </message>
    <message>
        <source>matches every colour (see Game Play)</source>
        <translation>va avec toutes les couleurs (voir Déroulement)</translation>
    </message>
    <message>
        <source>Blast mark</source>
        <translation>Trace d&apos;explosion</translation>
    </message>
    <message>
        <source>a planet of the running trail was blasted here</source>
        <translation>une planète de la piste en cours a explosé ici</translation>
    </message>
    <message>
        <source>Transport</source>
        <translation>Transport</translation>
    </message>
    <message>
        <source>continues the trail from anywhere</source>
        <translation>prolonge la piste depuis n&apos;importe où</translation>
    </message>
    <message>
        <source>Bomb</source>
        <translation>Bombe</translation>
    </message>
    <message>
        <source>blows up the planets around it</source>
        <translation>fait exploser les planètes autour</translation>
    </message>
    <message>
        <source>2x</source>
        <translation>2x</translation>
    </message>
    <message>
        <source>doubles</source>
        <translation>double</translation>
    </message>
    <message>
        <source>3x</source>
        <translation>3x</translation>
    </message>
    <message>
        <source>triples</source>
        <translation>triple</translation>
    </message>
    <message>
        <source>&lt;h2&gt;Images&lt;/h2&gt;&lt;p&gt;The pictures of the current tile set:&lt;/p&gt;&lt;table cellpadding=&apos;3&apos;&gt;%1&lt;/table&gt;&lt;p&gt;Around the board: the &lt;b&gt;Current&lt;/b&gt; and &lt;b&gt;Next&lt;/b&gt; boxes, the clock bar that shrinks as the mission&apos;s 90 seconds run out, the arrow that marks your score row, the eyes beside a player who is only watching, and Zibbo, whose speech bubble shows the phrases the players send.&lt;/p&gt;</source>
        <translation>&lt;h2&gt;Images&lt;/h2&gt;&lt;p&gt;Les images du jeu de tuiles actuel :&lt;/p&gt;&lt;table cellpadding=&apos;3&apos;&gt;%1&lt;/table&gt;&lt;p&gt;Autour du plateau : les cases &lt;b&gt;Actuelle&lt;/b&gt; et &lt;b&gt;Suivante&lt;/b&gt;, la barre de l&apos;horloge qui rétrécit à mesure que s&apos;écoulent les 90 secondes de la mission, la flèche qui marque votre ligne de score, les yeux à côté d&apos;un joueur qui ne fait que regarder, et Zibbo, dont la bulle montre les phrases que les joueurs envoient.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Overview</source>
        <translation>Présentation</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Connexion</translation>
    </message>
    <message>
        <source>Game Play</source>
        <translation>Déroulement</translation>
    </message>
    <message>
        <source>Scoring</source>
        <translation>Décompte des points</translation>
    </message>
    <message>
        <source>Licence</source>
        <translation>Licence</translation>
    </message>
    <message>
        <source>Documentation</source>
        <translation>Documentation</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>Tile Sets</source>
        <translation>Jeux de tuiles</translation>
    </message>
    <message>
        <source>blast mark</source>
        <translation>trace d&apos;explosion</translation>
    </message>
    <message>
        <source>yellow planet</source>
        <translation>planète jaune</translation>
    </message>
    <message>
        <source>green planet</source>
        <translation>planète verte</translation>
    </message>
    <message>
        <source>orange planet</source>
        <translation>planète orange</translation>
    </message>
    <message>
        <source>purple planet</source>
        <translation>planète violette</translation>
    </message>
    <message>
        <source>red planet</source>
        <translation>planète rouge</translation>
    </message>
    <message>
        <source>multi-image</source>
        <translation>multi-image</translation>
    </message>
    <message>
        <source>no marker</source>
        <translation>aucun marqueur</translation>
    </message>
    <message>
        <source>transport</source>
        <translation>transport</translation>
    </message>
    <message>
        <source>bomb</source>
        <translation>bombe</translation>
    </message>
    <message>
        <source>&lt;h2&gt;Tile Sets&lt;/h2&gt;&lt;p&gt;You can give the planets and markers a look of your own. A tile set is one bitmap file (&lt;tt&gt;.bmp&lt;/tt&gt;), 576 pixels wide and 48 high: twelve pictures of 48 &amp;times; 48 pixels side by side, each on a black background, in this order:&lt;/p&gt;&lt;table cellpadding=&apos;1&apos; style=&apos;margin-left: 20px&apos;&gt;%1&lt;/table&gt;&lt;p&gt;The five markers (pictures 7 to 11) are drawn over the planet beneath them, with black as the see-through colour, so do not use pure black inside a marker.&lt;/p&gt;&lt;p&gt;Put the file into the folder &lt;tt&gt;quenzartiles&lt;/tt&gt; beside the Quenzar program or in &lt;tt&gt;~/.local/share/quenzar/quenzartiles&lt;/tt&gt;. Its name without &lt;tt&gt;.bmp&lt;/tt&gt; is the set&apos;s name in the &lt;b&gt;Tile Set&lt;/b&gt; menu; plain names of letters, digits and underscores work best. New files show up the next time Quenzar starts.&lt;/p&gt;&lt;p&gt;Choosing a set redraws the board at once and is remembered for the next game.&lt;/p&gt;</source>
        <translation>&lt;h2&gt;Jeux de tuiles&lt;/h2&gt;&lt;p&gt;Vous pouvez donner aux planètes et aux marqueurs une apparence à vous. Un jeu de tuiles est un seul fichier bitmap (&lt;tt&gt;.bmp&lt;/tt&gt;), de 576 pixels de large et 48 de haut : douze images de 48 &amp;times; 48 pixels côte à côte, chacune sur fond noir, dans cet ordre :&lt;/p&gt;&lt;table cellpadding=&apos;1&apos; style=&apos;margin-left: 20px&apos;&gt;%1&lt;/table&gt;&lt;p&gt;Les cinq marqueurs (images 7 à 11) sont dessinés par-dessus la planète en dessous, avec le noir comme couleur transparente ; n&apos;utilisez donc pas de noir pur dans un marqueur.&lt;/p&gt;&lt;p&gt;Placez le fichier dans le dossier &lt;tt&gt;quenzartiles&lt;/tt&gt; à côté du programme Quenzar ou dans &lt;tt&gt;~/.local/share/quenzar/quenzartiles&lt;/tt&gt;. Son nom sans &lt;tt&gt;.bmp&lt;/tt&gt; est le nom du jeu dans le menu &lt;b&gt;Jeu de tuiles&lt;/b&gt; ; de simples noms en lettres, chiffres et tirets bas conviennent le mieux. Les nouveaux fichiers apparaissent au prochain démarrage de Quenzar.&lt;/p&gt;&lt;p&gt;Choisir un jeu redessine le plateau aussitôt et reste retenu pour la partie suivante.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;h2&gt;Documentation&lt;/h2&gt;&lt;h3&gt;Menus and keys&lt;/h3&gt;&lt;ul&gt;&lt;li&gt;&lt;b&gt;File&lt;/b&gt;: Start Game (host only), Exit.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Options&lt;/b&gt;: Play Sounds, Post High Score, Show Winner&apos;s Path, Text Color, Action Color, Text Size, Scroll Chat Off (Ctrl+S), Clear Main Chat, Just Watch.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Tile Set&lt;/b&gt;: the tile sets found on this computer (see &lt;a href=&apos;page:7&apos;&gt;Tile Sets&lt;/a&gt;).&lt;/li&gt;&lt;li&gt;&lt;b&gt;View&lt;/b&gt;: View Tally, Spy List, Phrase List, The Story, the high-score lists.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Help&lt;/b&gt;: Content (F1), About.&lt;/li&gt;&lt;li&gt;In the chat: Enter sends, Ctrl+C copies from the log, Ctrl+V pastes into the line; the right mouse button opens each one&apos;s menu.&lt;/li&gt;&lt;li&gt;Alt and the underlined letter opens a menu; in an open menu the underlined letter chooses the item. In the small windows Enter presses the framed button and Escape closes the window.&lt;/li&gt;&lt;/ul&gt;&lt;h3&gt;Playing by keyboard&lt;/h3&gt;&lt;ul&gt;&lt;li&gt;The arrow keys move a frame over the board; it stops at the edges. Space or Enter blasts the planet in the frame, just like a click on it.&lt;/li&gt;&lt;li&gt;After your blast the frame moves on to the first neighbour, clockwise from the right, that the new Current may blast, so the trail is easy to continue; when no neighbour fits it stays where you blasted.&lt;/li&gt;&lt;li&gt;The frame hides while you use the mouse; the first key brings it back where it was, without moving or blasting.&lt;/li&gt;&lt;li&gt;When a mission starts the board has the keys, unless you are writing a chat line. Escape in the chat line gives the keys to the board; Tab moves from the phrase buttons to the board and on to the chat.&lt;/li&gt;&lt;/ul&gt;&lt;h3&gt;Files&lt;/h3&gt;&lt;ul&gt;&lt;li&gt;&lt;tt&gt;daravoduv.ini&lt;/tt&gt;: your settings, in its section &lt;tt&gt;[quenzar]&lt;/tt&gt;. Other sections are left as they are. A file that cannot be read is kept as &lt;tt&gt;daravoduv.ini.bad&lt;/tt&gt; and a new one is started.&lt;/li&gt;&lt;li&gt;&lt;tt&gt;ravizovudede.tld&lt;/tt&gt;: your tally.&lt;/li&gt;&lt;li&gt;&lt;tt&gt;quenzartiles&lt;/tt&gt;: a folder of tile sets.&lt;/li&gt;&lt;/ul&gt;&lt;p&gt;They live in the folder of the Quenzar program when that folder is writable; otherwise the settings go to &lt;tt&gt;~/.config/quenzar&lt;/tt&gt; and the tally to &lt;tt&gt;~/.local/share/quenzar&lt;/tt&gt;. Tile sets are looked for beside the program and in &lt;tt&gt;~/.local/share/quenzar/quenzartiles&lt;/tt&gt;.&lt;/p&gt;&lt;h3&gt;Environment&lt;/h3&gt;&lt;ul&gt;&lt;li&gt;&lt;tt&gt;QUENZAR_HOME&lt;/tt&gt;: one folder for all the files above.&lt;/li&gt;&lt;li&gt;&lt;tt&gt;QUENZAR_PORT&lt;/tt&gt;: the game port instead of 7772.&lt;/li&gt;&lt;li&gt;&lt;tt&gt;QUENZAR_LOBBY_PORT&lt;/tt&gt;: the lobby link&apos;s port instead of 9001.&lt;/li&gt;&lt;li&gt;&lt;tt&gt;QUENZAR_INSTANCE&lt;/tt&gt;: lets a second copy run beside the first.&lt;/li&gt;&lt;li&gt;&lt;tt&gt;QUENZAR_WEBSERVER&lt;/tt&gt;: host[:port] of the high-score server.&lt;/li&gt;&lt;/ul&gt;&lt;h3&gt;Programs&lt;/h3&gt;&lt;p&gt;&lt;tt&gt;quenzar&lt;/tt&gt; is the game. &lt;tt&gt;quenzar-host&lt;/tt&gt; runs a match host without a window (&lt;tt&gt;--port&lt;/tt&gt;, &lt;tt&gt;--no-winners-path&lt;/tt&gt;, &lt;tt&gt;--seed&lt;/tt&gt;); &lt;tt&gt;quenzar-lobby&lt;/tt&gt; is a small lobby; &lt;tt&gt;quenzar-scores&lt;/tt&gt; serves the high-score lists. Each answers &lt;tt&gt;--help&lt;/tt&gt;.&lt;/p&gt;</source>
        <translation>&lt;h2&gt;Documentation&lt;/h2&gt;&lt;h3&gt;Menus et touches&lt;/h3&gt;&lt;ul&gt;&lt;li&gt;&lt;b&gt;Fichier&lt;/b&gt; : Lancer la partie (hôte seulement), Quitter.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Options&lt;/b&gt; : Jouer les sons, Publier le meilleur score, Montrer le parcours du gagnant, Couleur du texte, Couleur des actions, Taille du texte, Arrêter le défilement du chat (Ctrl+S), Effacer le chat, Seulement regarder.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Jeu de tuiles&lt;/b&gt; : les jeux de tuiles trouvés sur cet ordinateur (voir &lt;a href=&apos;page:7&apos;&gt;Jeux de tuiles&lt;/a&gt;).&lt;/li&gt;&lt;li&gt;&lt;b&gt;Affichage&lt;/b&gt; : Afficher le bilan, Liste des espions, Liste des phrases, L&apos;histoire, les listes de meilleurs scores.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Aide&lt;/b&gt; : Sommaire (F1), À propos.&lt;/li&gt;&lt;li&gt;Dans le chat : Entrée envoie, Ctrl+C copie depuis l&apos;historique, Ctrl+V colle dans la ligne ; le bouton droit de la souris ouvre le menu de chacun.&lt;/li&gt;&lt;li&gt;Alt et la lettre soulignée ouvrent un menu ; dans un menu ouvert, la lettre soulignée choisit l&apos;élément. Dans les petites fenêtres, Entrée appuie sur le bouton encadré et Échap ferme la fenêtre.&lt;/li&gt;&lt;/ul&gt;&lt;h3&gt;Jouer au clavier&lt;/h3&gt;&lt;ul&gt;&lt;li&gt;Les flèches déplacent un cadre sur le plateau ; il s&apos;arrête aux bords. Espace ou Entrée fait exploser la planète dans le cadre, exactement comme un clic dessus.&lt;/li&gt;&lt;li&gt;Après votre explosion, le cadre passe à la première voisine, dans le sens des aiguilles d&apos;une montre en partant de la droite, que la nouvelle Actuelle peut faire exploser, pour que la piste se prolonge facilement ; si aucune voisine ne convient, il reste là où vous avez fait exploser.&lt;/li&gt;&lt;li&gt;Le cadre se cache pendant que vous utilisez la souris ; la première touche le fait revenir là où il était, sans le déplacer ni faire exploser.&lt;/li&gt;&lt;li&gt;Quand une mission commence, le plateau reçoit les touches, sauf si vous écrivez une ligne de chat. Échap dans la ligne de chat rend les touches au plateau ; Tab passe des boutons de phrases au plateau, puis au chat.&lt;/li&gt;&lt;/ul&gt;&lt;h3&gt;Fichiers&lt;/h3&gt;&lt;ul&gt;&lt;li&gt;&lt;tt&gt;daravoduv.ini&lt;/tt&gt; : vos réglages, dans sa section &lt;tt&gt;[quenzar]&lt;/tt&gt;. Les autres sections restent telles quelles. Un fichier illisible est conservé sous le nom &lt;tt&gt;daravoduv.ini.bad&lt;/tt&gt; et un nouveau est commencé.&lt;/li&gt;&lt;li&gt;&lt;tt&gt;ravizovudede.tld&lt;/tt&gt; : votre bilan.&lt;/li&gt;&lt;li&gt;&lt;tt&gt;quenzartiles&lt;/tt&gt; : un dossier de jeux de tuiles.&lt;/li&gt;&lt;/ul&gt;&lt;p&gt;Ils se trouvent dans le dossier du programme Quenzar quand ce dossier est accessible en écriture ; sinon les réglages vont dans &lt;tt&gt;~/.config/quenzar&lt;/tt&gt; et le bilan dans &lt;tt&gt;~/.local/share/quenzar&lt;/tt&gt;. Les jeux de tuiles sont cherchés à côté du programme et dans &lt;tt&gt;~/.local/share/quenzar/quenzartiles&lt;/tt&gt;.&lt;/p&gt;&lt;h3&gt;Environnement&lt;/h3&gt;&lt;ul&gt;&lt;li&gt;&lt;tt&gt;QUENZAR_HOME&lt;/tt&gt; : un seul dossier pour tous les fichiers ci-dessus.&lt;/li&gt;&lt;li&gt;&lt;tt&gt;QUENZAR_PORT&lt;/tt&gt; : le port du jeu au lieu de 7772.&lt;/li&gt;&lt;li&gt;&lt;tt&gt;QUENZAR_LOBBY_PORT&lt;/tt&gt; : le port du lien avec le salon au lieu de 9001.&lt;/li&gt;&lt;li&gt;&lt;tt&gt;QUENZAR_INSTANCE&lt;/tt&gt; : permet à une deuxième copie de tourner à côté de la première.&lt;/li&gt;&lt;li&gt;&lt;tt&gt;QUENZAR_WEBSERVER&lt;/tt&gt; : hôte[:port] du serveur des meilleurs scores.&lt;/li&gt;&lt;/ul&gt;&lt;h3&gt;Programmes&lt;/h3&gt;&lt;p&gt;&lt;tt&gt;quenzar&lt;/tt&gt; est le jeu. &lt;tt&gt;quenzar-host&lt;/tt&gt; fait tourner un hôte de partie sans fenêtre (&lt;tt&gt;--port&lt;/tt&gt;, &lt;tt&gt;--no-winners-path&lt;/tt&gt;, &lt;tt&gt;--seed&lt;/tt&gt;) ; &lt;tt&gt;quenzar-lobby&lt;/tt&gt; est un petit salon ; &lt;tt&gt;quenzar-scores&lt;/tt&gt; sert les listes de meilleurs scores. Chacun répond à &lt;tt&gt;--help&lt;/tt&gt;.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>HostLink</name>
    <message>
        <source>%1 sent more than %2 bytes without ending a message; the connection is closed.</source>
        <translation>%1 a envoyé plus de %2 octets sans terminer un message ; la connexion est fermée.</translation>
    </message>
    <message>
        <source>The lobby</source>
        <translation>Le salon</translation>
    </message>
    <message>
        <source>The host</source>
        <translation>L&apos;hôte</translation>
    </message>
</context>
<context>
    <name>HttpGet</name>
    <message>
        <source>The server stopped answering.</source>
        <translation>Le serveur ne répond plus.</translation>
    </message>
    <message>
        <source>Aborted</source>
        <translation>Interrompu</translation>
    </message>
    <message>
        <source>The server&apos;s answer is not HTTP.</source>
        <translation>La réponse du serveur n&apos;est pas du HTTP.</translation>
    </message>
    <message>
        <source>The server answered with HTTP error %1.</source>
        <translation>Le serveur a répondu par l&apos;erreur HTTP %1.</translation>
    </message>
    <message>
        <source>The server&apos;s answer is not HTTP/1.0.</source>
        <translation>La réponse du serveur n&apos;est pas du HTTP/1.0.</translation>
    </message>
    <message>
        <source>The file is too large.</source>
        <translation>Le fichier est trop gros.</translation>
    </message>
    <message>
        <source>The connection closed before the whole file arrived.</source>
        <translation>La connexion s&apos;est fermée avant l&apos;arrivée du fichier complet.</translation>
    </message>
    <message>
        <source>The connection closed before the server answered.</source>
        <translation>La connexion s&apos;est fermée avant la réponse du serveur.</translation>
    </message>
</context>
<context>
    <name>InternetGameList</name>
    <message>
        <source>it does not answer with a list of games</source>
        <translation>il ne répond pas par une liste de parties</translation>
    </message>
    <message>
        <source>Internet games: the game directory at %1 cannot be reached (%2).</source>
        <translation>Parties sur Internet : l&apos;annuaire des parties à %1 est injoignable (%2).</translation>
    </message>
</context>
<context>
    <name>LobbyWindow</name>
    <message>
        <source>Quenzar Lobby</source>
        <translation>Salon Quenzar</translation>
    </message>
    <message>
        <source>Host a game</source>
        <translation>Héberger une partie</translation>
    </message>
    <message>
        <source>Join a game</source>
        <translation>Rejoindre une partie</translation>
    </message>
    <message>
        <source>name or address, e.g. 192.168.1.20</source>
        <translation>nom ou adresse, p. ex. 192.168.1.20</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Jouer</translation>
    </message>
    <message>
        <source>Your name:</source>
        <translation>Votre nom :</translation>
    </message>
    <message>
        <source>Host&apos;s address:</source>
        <translation>Adresse de l&apos;hôte :</translation>
    </message>
    <message>
        <source>Games on your network (double-click to join):</source>
        <translation>Parties sur votre réseau (double-clic pour rejoindre) :</translation>
    </message>
    <message>
        <source>The game has ended.</source>
        <translation>La partie est terminée.</translation>
    </message>
    <message>
        <source>Cannot open the game link on port %1 (%2). Is another lobby open?</source>
        <translation>Impossible d&apos;ouvrir le lien de jeu sur le port %1 (%2). Un autre salon est-il ouvert ?</translation>
    </message>
    <message>
        <source>Cannot listen for games on UDP port %1: %2</source>
        <translation>Impossible d&apos;écouter les parties sur le port UDP %1 : %2</translation>
    </message>
    <message>
        <source>Please enter your name.</source>
        <translation>Veuillez saisir votre nom.</translation>
    </message>
    <message>
        <source>Please enter the host&apos;s address.</source>
        <translation>Veuillez saisir l&apos;adresse de l&apos;hôte.</translation>
    </message>
    <message>
        <source>The game (quenzar) is not installed beside the lobby or on PATH.</source>
        <translation>Le jeu (quenzar) n&apos;est installé ni à côté du salon ni dans le PATH.</translation>
    </message>
    <message>
        <source>Could not start %1: %2</source>
        <translation>Impossible de lancer %1 : %2</translation>
    </message>
    <message>
        <source>The game is starting. Closing the lobby ends it.</source>
        <translation>La partie démarre. Fermer le salon y met fin.</translation>
    </message>
    <message>
        <source>Game</source>
        <translation>Partie</translation>
    </message>
    <message>
        <source>Seats</source>
        <translation>Places</translation>
    </message>
    <message>
        <source>State</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Found on</source>
        <translation>Trouvée sur</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 sur %2</translation>
    </message>
    <message>
        <source>LAN</source>
        <translation>Réseau local</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>running</source>
        <translation>en cours</translation>
    </message>
    <message>
        <source>waiting</source>
        <translation>en attente</translation>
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
        <translation>Bienvenue dans Quenzar</translation>
    </message>
    <message>
        <source>Help Save Zibbo!!</source>
        <translation>Aidez à sauver Zibbo !!</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>Actuelle</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Suivante</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>Joueur</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>Dernière</translation>
    </message>
</context>
<context>
    <name>Tabout</name>
    <message>
        <source>About Quenzar</source>
        <translation>À propos de Quenzar</translation>
    </message>
    <message>
        <source>A tile-blasting game for one to six players.
Help Zibbo clear the Quenzar belt, one trail at a time.

Code: GPL-3.0-or-later. Artwork and sounds: CC-BY-SA-4.0,
made by the game&apos;s own generators.</source>
        <translation>Un jeu d&apos;explosion de tuiles pour un à six joueurs.
Aidez Zibbo à dégager la ceinture de Quenzar, une piste après l&apos;autre.

Code : GPL-3.0-or-later. Images et sons : CC-BY-SA-4.0,
créés par les générateurs du jeu.</translation>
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
        <translation>Le bilan n&apos;a pas pu être enregistré : %1</translation>
    </message>
    <message>
        <source>The tally file %1 could not be read (%2); it was kept as %3 and a new tally is started.</source>
        <translation>Le fichier de bilan %1 n&apos;a pas pu être lu (%2) ; il a été conservé sous %3 et un nouveau bilan commence.</translation>
    </message>
    <message>
        <source>The tally file %1 could not be read (%2) and could not be moved aside; the tally is not saved in this run.</source>
        <translation>Le fichier de bilan %1 n&apos;a pas pu être lu (%2) ni mis de côté ; le bilan n&apos;est pas enregistré pendant cette session.</translation>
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
        <translation>Lancer la partie</translation>
    </message>
    <message>
        <source>Welcome to Quenzar!</source>
        <translation>Bienvenue dans Quenzar !</translation>
    </message>
    <message>
        <source>Welcome To Quenzar</source>
        <translation>Bienvenue dans Quenzar</translation>
    </message>
    <message>
        <source>Has Won the Game!!</source>
        <translation>a gagné la partie !!</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Play Sounds</source>
        <translation>Jouer les sons</translation>
    </message>
    <message>
        <source>Post High Score</source>
        <translation>Publier le meilleur score</translation>
    </message>
    <message>
        <source>Show Winner&apos;s Path</source>
        <translation>Montrer le parcours du gagnant</translation>
    </message>
    <message>
        <source>Text Color</source>
        <translation>Couleur du texte</translation>
    </message>
    <message>
        <source>Action Color</source>
        <translation>Couleur des actions</translation>
    </message>
    <message>
        <source>Text Size</source>
        <translation>Taille du texte</translation>
    </message>
    <message>
        <source>Scroll Chat Off</source>
        <translation>Arrêter le défilement du chat</translation>
    </message>
    <message>
        <source>Clear Main Chat</source>
        <translation>Effacer le chat</translation>
    </message>
    <message>
        <source>Just Watch</source>
        <translation>Seulement regarder</translation>
    </message>
    <message>
        <source>Tile Set</source>
        <translation>Jeu de tuiles</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Affichage</translation>
    </message>
    <message>
        <source>View Tally</source>
        <translation>Afficher le bilan</translation>
    </message>
    <message>
        <source>Spy List</source>
        <translation>Liste des espions</translation>
    </message>
    <message>
        <source>Phrase List</source>
        <translation>Liste des phrases</translation>
    </message>
    <message>
        <source>The Story</source>
        <translation>L&apos;histoire</translation>
    </message>
    <message>
        <source>Normal High Scores</source>
        <translation>Meilleurs scores (normal)</translation>
    </message>
    <message>
        <source>Classic High Scores</source>
        <translation>Meilleurs scores (classique)</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Content</source>
        <translation>Sommaire</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Remove From Game</source>
        <translation>Retirer de la partie</translation>
    </message>
    <message>
        <source>Set to Just Watch</source>
        <translation>Mettre en spectateur</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Coller</translation>
    </message>
    <message>
        <source>Loading Solo Game..Please wait.</source>
        <translation>Chargement de la partie solo… Veuillez patienter.</translation>
    </message>
    <message>
        <source>Loading Multi-player Game.. Please Wait.</source>
        <translation>Chargement de la partie multijoueur… Veuillez patienter.</translation>
    </message>
    <message>
        <source>You are Connected.</source>
        <translation>Vous êtes connecté.</translation>
    </message>
    <message>
        <source>%1 is Connected.</source>
        <translation>%1 est connecté.</translation>
    </message>
    <message>
        <source>You are spying.</source>
        <translation>Vous espionnez.</translation>
    </message>
    <message>
        <source>%1 is spying.</source>
        <translation>%1 espionne.</translation>
    </message>
    <message>
        <source>%1 disconnected.</source>
        <translation>%1 s&apos;est déconnecté.</translation>
    </message>
    <message>
        <source>%1 has left.</source>
        <translation>%1 est parti.</translation>
    </message>
    <message>
        <source>%1 is just watching</source>
        <translation>%1 ne fait que regarder</translation>
    </message>
    <message>
        <source>%1 now playing again</source>
        <translation>%1 joue de nouveau</translation>
    </message>
    <message>
        <source>%1 has a different version of the game then you.</source>
        <translation>%1 a une autre version du jeu que vous.</translation>
    </message>
    <message>
        <source>You have a differnt version of the game then the host.</source>
        <translation>Vous avez une autre version du jeu que l&apos;hôte.</translation>
    </message>
    <message>
        <source>Game is full</source>
        <translation>La partie est complète</translation>
    </message>
    <message>
        <source>Invalid Move</source>
        <translation>Coup invalide</translation>
    </message>
    <message>
        <source>Invalid Tile</source>
        <translation>Tuile invalide</translation>
    </message>
    <message>
        <source>Trail Score: %1</source>
        <translation>Points de la piste : %1</translation>
    </message>
    <message>
        <source>Transport!</source>
        <translation>Transport !</translation>
    </message>
    <message>
        <source>Missions Per Game: %1</source>
        <translation>Missions par partie : %1</translation>
    </message>
    <message>
        <source>%1 has started a CLASSIC game.</source>
        <translation>%1 a lancé une partie CLASSIQUE.</translation>
    </message>
    <message>
        <source>%1 has started a game.</source>
        <translation>%1 a lancé une partie.</translation>
    </message>
    <message>
        <source>Mission: %1</source>
        <translation>Mission : %1</translation>
    </message>
    <message>
        <source>%1&apos;s turn</source>
        <translation>au tour de %1</translation>
    </message>
    <message>
        <source>%1&apos;s turn.</source>
        <translation>Au tour de %1.</translation>
    </message>
    <message>
        <source>Turn Over</source>
        <translation>Tour terminé</translation>
    </message>
    <message>
        <source>Out of Moves!</source>
        <translation>Plus de coups !</translation>
    </message>
    <message>
        <source>Cleared the Board! Bonus +200!</source>
        <translation>Plateau dégagé ! Bonus +200 !</translation>
    </message>
    <message>
        <source>Out of Time!</source>
        <translation>Temps écoulé !</translation>
    </message>
    <message>
        <source>Everyone has completed this turn!</source>
        <translation>Tout le monde a terminé ce tour !</translation>
    </message>
    <message>
        <source>Time: %1</source>
        <translation>Temps : %1</translation>
    </message>
    <message>
        <source>%1 has Won the Game!</source>
        <translation>%1 a gagné la partie !</translation>
    </message>
    <message>
        <source>&lt;Enter Chat Here&gt;</source>
        <translation>&lt;Écrivez ici&gt;</translation>
    </message>
    <message>
        <source>Computer Opponents</source>
        <translation>Adversaires ordinateur</translation>
    </message>
    <message>
        <source>Strength</source>
        <translation>Niveau</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>Easy</source>
        <translation>Facile</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Moyen</translation>
    </message>
    <message>
        <source>Hard</source>
        <translation>Difficile</translation>
    </message>
    <message>
        <source>Cannot reach the host at %1 port %2: %3. Trying again every %4 seconds.</source>
        <translation>Impossible de joindre l&apos;hôte à %1 port %2 : %3. Nouvel essai toutes les %4 secondes.</translation>
    </message>
    <message>
        <source>%1 more errors: %2</source>
        <translation>%1 erreurs de plus : %2</translation>
    </message>
</context>
<context>
    <name>Tdownload</name>
    <message>
        <source>Download The Korv44 Lobby</source>
        <translation>Télécharger le salon Korv44</translation>
    </message>
    <message>
        <source>Download The Korv44 Lobby Now to play this  and other exciting games online with other players!</source>
        <translation>Téléchargez maintenant le salon Korv44 pour jouer à ce jeu et à d&apos;autres jeux passionnants en ligne avec d&apos;autres joueurs !</translation>
    </message>
    <message>
        <source>Download And Install The Korv44 Lobby Now</source>
        <translation>Télécharger et installer le salon Korv44</translation>
    </message>
    <message>
        <source>Stop Download</source>
        <translation>Arrêter le téléchargement</translation>
    </message>
    <message>
        <source>To proceed to the game without the ability to play against others click the button below.</source>
        <translation>Pour continuer sans pouvoir jouer contre d&apos;autres, cliquez sur le bouton ci-dessous.</translation>
    </message>
    <message>
        <source>Play Solo Game</source>
        <translation>Jouer en solo</translation>
    </message>
    <message>
        <source>If you already have The Korv44 Lobby and you wish to play with others then click the button below to close this game and open The Korv44 Lobby.</source>
        <translation>Si vous avez déjà le salon Korv44 et souhaitez jouer avec d&apos;autres, cliquez sur le bouton ci-dessous pour fermer ce jeu et ouvrir le salon Korv44.</translation>
    </message>
    <message>
        <source>Play with Others</source>
        <translation>Jouer avec d&apos;autres</translation>
    </message>
    <message>
        <source>Download Aborted</source>
        <translation>Téléchargement interrompu</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Impossible d&apos;écrire %1 : %2</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>Chargement</translation>
    </message>
    <message>
        <source>Download has been aborted.</source>
        <translation>Le téléchargement a été interrompu.</translation>
    </message>
    <message>
        <source>Please close the game and open the Korv44 Lobby using the icon on your desktop or using the your Window&apos;s start-up menu.</source>
        <translation>Veuillez fermer le jeu et ouvrir le salon Korv44 par l&apos;icône de votre bureau ou par le menu de démarrage.</translation>
    </message>
    <message>
        <source>An Error has Occurred.</source>
        <translation>Une erreur s&apos;est produite.</translation>
    </message>
    <message>
        <source>Downloading: %1</source>
        <translation>Téléchargement : %1</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 octets</translation>
    </message>
    <message>
        <source>Received %1 bytes</source>
        <translation>%1 octets reçus</translation>
    </message>
    <message>
        <source>Cannot replace %1.</source>
        <translation>Impossible de remplacer %1.</translation>
    </message>
    <message>
        <source>Installing</source>
        <translation>Installation</translation>
    </message>
    <message>
        <source>its signature %1 could not be fetched (%2)</source>
        <translation>sa signature %1 n&apos;a pas pu être récupérée (%2)</translation>
    </message>
    <message>
        <source>its signature %1 is not a signature</source>
        <translation>sa signature %1 n&apos;est pas une signature</translation>
    </message>
    <message>
        <source>this game trusts no key to check installers with (none was built in, and %1 lists none)</source>
        <translation>ce jeu ne fait confiance à aucune clé pour vérifier les installateurs (aucune n&apos;est intégrée, et %1 n&apos;en liste aucune)</translation>
    </message>
    <message>
        <source>this game trusts no key to check installers with (none was built in, and %1)</source>
        <translation>ce jeu ne fait confiance à aucune clé pour vérifier les installateurs (aucune n&apos;est intégrée, et %1)</translation>
    </message>
    <message>
        <source>it cannot be read back: %1</source>
        <translation>il ne peut pas être relu : %1</translation>
    </message>
    <message>
        <source>its signature %1 does not match it under any key this game trusts</source>
        <translation>sa signature %1 ne correspond à aucune clé à laquelle ce jeu fait confiance</translation>
    </message>
    <message>
        <source> It was kept as %1.</source>
        <translation> Il a été conservé sous %1.</translation>
    </message>
    <message>
        <source>To play with others, install the lobby from your system&apos;s packages and open %1.</source>
        <translation>Pour jouer avec d&apos;autres, installez le salon depuis les paquets de votre système et ouvrez %1.</translation>
    </message>
    <message>
        <source>To play with others, open the installed lobby, %1, with &quot;Play with Others&quot;.</source>
        <translation>Pour jouer avec d&apos;autres, ouvrez le salon installé, %1, avec « Jouer avec d&apos;autres ».</translation>
    </message>
    <message>
        <source>The installer was not run: %1.</source>
        <translation>L&apos;installateur n&apos;a pas été lancé : %1.</translation>
    </message>
</context>
<context>
    <name>Tgamestart</name>
    <message>
        <source>Quenzar - Game Start</source>
        <translation>Quenzar - Début de partie</translation>
    </message>
    <message>
        <source>Game Options</source>
        <translation>Options de partie</translation>
    </message>
    <message>
        <source>Classic Game</source>
        <translation>Partie classique</translation>
    </message>
    <message>
        <source>Start Game</source>
        <translation>Lancer la partie</translation>
    </message>
</context>
<context>
    <name>Thelp</name>
    <message>
        <source>Quenzar - Help</source>
        <translation>Quenzar - Aide</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>Thighscore</name>
    <message>
        <source>Quenzar - High Scores</source>
        <translation>Quenzar - Meilleurs scores</translation>
    </message>
    <message>
        <source>Quenzar High Scores</source>
        <translation>Meilleurs scores de Quenzar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Loading the high scores...</source>
        <translation>Chargement des meilleurs scores…</translation>
    </message>
    <message>
        <source>the page is too large</source>
        <translation>la page est trop grande</translation>
    </message>
    <message>
        <source>The high scores could not be fetched: %1</source>
        <translation>Les meilleurs scores n&apos;ont pas pu être récupérés : %1</translation>
    </message>
    <message>
        <source>&quot;Post High Score&quot; could not be saved: %1</source>
        <translation>« Post High Score » n&apos;a pas pu être enregistré : %1</translation>
    </message>
    <message>
        <source>The score was not posted: %1</source>
        <translation>Le score n&apos;a pas été publié : %1</translation>
    </message>
</context>
<context>
    <name>TileSets</name>
    <message>
        <source>Cannot load the tile set %1: %2 (%3)</source>
        <translation>Impossible de charger le jeu de tuiles %1 : %2 (%3)</translation>
    </message>
    <message>
        <source>Cannot load the tile set %1: the picture is %2 x %3 pixels, a tile set is %4 x %5 (%6)</source>
        <translation>Impossible de charger le jeu de tuiles %1 : l&apos;image fait %2 x %3 pixels, un jeu de tuiles %4 x %5 (%6)</translation>
    </message>
</context>
<context>
    <name>Tphrases</name>
    <message>
        <source>Quenzar - Phrase Buttons</source>
        <translation>Quenzar - Boutons de phrases</translation>
    </message>
    <message>
        <source>Phrase Button %1:</source>
        <translation>Bouton de phrase %1 :</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
</context>
<context>
    <name>Tspylist</name>
    <message>
        <source>QZ- Spys</source>
        <translation>QZ - Espions</translation>
    </message>
    <message>
        <source>Remove From Game</source>
        <translation>Retirer de la partie</translation>
    </message>
    <message>
        <source>Spy List</source>
        <translation>Liste des espions</translation>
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
        <translation>&lt;h2 style=&apos;color:#00ff00&apos;&gt;L&apos;histoire de Zibbo&lt;/h2&gt;&lt;p&gt;Bien au-delà du dernier phare de la galaxie s&apos;étend la ceinture de Quenzar, une paresseuse rivière de planètes qui dérivent en jolies petites rangées de six. Zibbo, un petit gardien vert aux très grands yeux, veille sur la ceinture depuis toujours. Il fait briller les planètes à anneaux, borde les lunes le soir et compte deux fois les planètes à cratères, au cas où.&lt;/p&gt;&lt;p&gt;Un jour, la Nébuleuse Grognonne éternua. Les planètes dégringolèrent de leurs rangées et s&apos;entassèrent, le jaune contre le vert, l&apos;orange contre le violet, et le rouge contre tout le monde, jusqu&apos;à ce que même une comète ne puisse plus se faufiler. Les vaisseaux cessèrent de naviguer. Les lunes ne pouvaient plus se voir. Les yeux de Zibbo grandirent encore.&lt;/p&gt;&lt;p&gt;Zibbo ne peut pas dégager la ceinture tout seul : ses bras sont tout juste assez longs pour tenir une tasse de thé aux étoiles. Alors il a lancé un appel à travers la galaxie pour trouver des artificiers, de sympathiques pilotes qui dégagent les bouchons une planète à la fois. L&apos;astuce, dit-il, c&apos;est de suivre une piste. Faites exploser une planète, puis une juste à côté, puis la suivante, et la ceinture bourdonne un peu plus fort à chaque maillon. Les vaisseaux de transport emportent une piste à travers le champ, une bombe dégage tout un voisinage (prévenez donc les voisins), et les brillants marqueurs 2x et 3x font bourdonner la ceinture deux ou trois fois plus fort.&lt;/p&gt;&lt;p&gt;À chaque mission, la Nébuleuse bouche un nouveau champ, et chaque artificier reçoit exactement le même champ à dégager. Quand une mission est finie, Zibbo rejoue la meilleure piste pour que tout le monde en tire des leçons. Il l&apos;appelle le Parcours du gagnant et en garde une copie dans une boîte à chaussures sous son lit.&lt;/p&gt;&lt;p&gt;Alors prenez place, gardez un œil sur la case « Current » et &lt;b&gt;aidez à sauver Zibbo !!&lt;/b&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Quenzar - The Story</source>
        <translation>Quenzar - L&apos;histoire</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>Ttallylist</name>
    <message>
        <source>Quenzar - Tally List</source>
        <translation>Quenzar - Bilan</translation>
    </message>
    <message>
        <source>Total Games:</source>
        <translation>Parties au total :</translation>
    </message>
    <message>
        <source>Your Wins</source>
        <translation>Vos victoires</translation>
    </message>
    <message>
        <source>High Score:</source>
        <translation>Meilleur score :</translation>
    </message>
    <message>
        <source>Highest Trail:</source>
        <translation>Meilleure piste :</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Session</source>
        <translation>Session</translation>
    </message>
    <message>
        <source>%1 Wins:</source>
        <translation>Victoires de %1 :</translation>
    </message>
    <message>
        <source>Number of Games</source>
        <translation>Nombre de parties</translation>
    </message>
    <message>
        <source>Your Wins:</source>
        <translation>Vos victoires :</translation>
    </message>
    <message>
        <source>Neither Won:</source>
        <translation>Aucun gagnant :</translation>
    </message>
    <message>
        <source>Players In Current Game</source>
        <translation>Joueurs de la partie en cours</translation>
    </message>
    <message>
        <source>Players Being Tallied</source>
        <translation>Joueurs suivis dans le bilan</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>This will delete %1&apos;s Tally, Are you want to delete it?</source>
        <translation>Cela supprimera le bilan de %1. Voulez-vous vraiment le supprimer ?</translation>
    </message>
    <message>
        <source>%1&apos;s Tally</source>
        <translation>Bilan de %1</translation>
    </message>
</context>
<context>
    <name>WinnersPathPanel</name>
    <message>
        <source>Winner&apos;s Path</source>
        <translation>Parcours du gagnant</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>Actuelle</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Suivante</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>Your options are not set to view the winner&apos;s path.</source>
        <translation>Vos options ne permettent pas d&apos;afficher le parcours du gagnant.</translation>
    </message>
</context>
</TS>
