/*
 * Builds the lobby form, fills it from LobbySettings, and opens the LobbyLink and the LAN game
 * listener. Changes in either LanGameList or InternetGameList land in showGames, which rebuilds
 * the table of games only when its text differs. Picking a row copies that row's address into the
 * address field and switches to joining. play checks the fields, starts the game program detached
 * with the name, address and host flag and the link's port in its environment, and then saves the
 * settings. The Internet list is asked only between showEvent and hideEvent, and closeEvent closes
 * the link.
 */
#include "lobbywindow.h"

#include "hostaddress.h"
#include "lobbysettings.h"
#include "mnemonics.h"
#include "programfinder.h"
#include "webserver.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QHeaderView>
#include <QTreeWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The same bound limits typing in edit_name and cuts a longer name read back from the settings
// file.
constexpr int MaxNameLength = 30;

// The game port games use unless told otherwise.
ports::Choice gamePortChoice()
{
    // The Choice carries both a port and a problem text; gamePort keeps only the port, while the
    // constructor shows the problem.
    return ports::fromEnvironment("QUENZAR_PORT", ports::game);
}

quint16 gamePort()
{
    return gamePortChoice().port;
}

} // namespace

LobbyWindow::LobbyWindow(const QString &settingsFile, quint16 linkPort, quint16 discoveryPort, QWidget *parent)
    : QWidget(parent)
    , m_settingsFile(settingsFile)
    , m_internet(WebServer::forRun().rootUrl())
{
    setWindowTitle(tr("Quenzar Lobby"));

    edit_name = new QLineEdit(this);
    edit_name->setObjectName(QStringLiteral("edit_name"));
    edit_name->setMaxLength(MaxNameLength);
    radio_host = new QRadioButton(tr("Host a game"), this);
    radio_host->setObjectName(QStringLiteral("radio_host"));
    radio_join = new QRadioButton(tr("Join a game"), this);
    radio_join->setObjectName(QStringLiteral("radio_join"));
    edit_address = new QLineEdit(this);
    edit_address->setObjectName(QStringLiteral("edit_address"));
    edit_address->setPlaceholderText(tr("name or address, e.g. 192.168.1.20"));
    list_games = new QTreeWidget(this);
    list_games->setObjectName(QStringLiteral("list_games"));
    list_games->setRootIsDecorated(false);
    // These five headers must stay in the order of the Column enum, because showGames indexes rows
    // and item data by GameColumn and AddressColumn.
    list_games->setHeaderLabels({tr("Game"), tr("Seats"), tr("State"), tr("Found on"), tr("Address")});
    list_games->header()->setStretchLastSection(true);
    button_play = new QPushButton(tr("Play"), this);
    button_play->setObjectName(QStringLiteral("button_play"));
    button_play->setDefault(true);
    label_status = new QLabel(this);
    label_status->setObjectName(QStringLiteral("label_status"));
    label_status->setWordWrap(true);
    label_internet = new QLabel(this);
    label_internet->setObjectName(QStringLiteral("label_internet"));
    label_internet->hide();

    auto *choice = new QHBoxLayout;
    choice->addWidget(radio_host);
    choice->addWidget(radio_join);
    choice->addStretch();
    auto *form = new QFormLayout;
    form->addRow(tr("Your name:"), edit_name);
    form->addRow(QString(), choice);
    form->addRow(tr("Host's address:"), edit_address);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    auto *gamesCaption = new QLabel(tr("Games on your network (double-click to join):"), this);
    gamesCaption->setBuddy(list_games); // so its Alt letter reaches the list
    layout->addWidget(gamesCaption);
    layout->addWidget(list_games, 1);
    layout->addWidget(label_internet);
    layout->addWidget(button_play);
    layout->addWidget(label_status);
    resize(560, 400);
    // Alt and a letter reaches each field and button, in every language.
    giveMnemonics(this);

    // The settings are applied before the signals are connected, so updateAddressField is called
    // once by hand to match the address field to the loaded choice.
    const LobbySettings settings = LobbySettings::load(m_settingsFile);
    edit_name->setText(settings.name.left(MaxNameLength));
    edit_address->setText(settings.address);
    (settings.host ? radio_host : radio_join)->setChecked(true);
    updateAddressField();

    // Only radio_host is watched: in an exclusive pair, switching either button also toggles this
    // one.
    connect(radio_host, &QRadioButton::toggled, this, &LobbyWindow::updateAddressField);
    connect(button_play, &QPushButton::clicked, this, &LobbyWindow::play);
    connect(edit_name, &QLineEdit::returnPressed, this, &LobbyWindow::play);
    connect(edit_address, &QLineEdit::returnPressed, this, &LobbyWindow::play);
    connect(list_games, &QTreeWidget::itemClicked, this, &LobbyWindow::chooseGame);
    // On a row without a stored address chooseGame does nothing, and play then runs with whatever
    // the fields already hold.
    connect(list_games, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        chooseGame(item);
        play();
    });
    connect(&m_games, &LanGameList::gamesChanged, this, &LobbyWindow::showGames);
    connect(&m_internet, &InternetGameList::gamesChanged, this, &LobbyWindow::showGames);
    // The status changes only when the last linked game goes away, not for each game that unlinks.
    connect(&m_link, &LobbyLink::gameUnlinked, this, [this] {
        if (m_link.gameCount() == 0)
            label_status->setText(tr("The game has ended."));
    });

    // A bad port in the environment: the lobby goes on with the default and says so.
    for (const QString &problem : {LobbyLink::defaultPortChoice().problem, gamePortChoice().problem})
        if (!problem.isEmpty())
            label_status->setText(problem);

    // m_linkOpen is what play checks, because pressing Return in either field still reaches play
    // while the button is disabled.
    m_linkOpen = m_link.listen(linkPort);
    if (!m_linkOpen) {
        // Games started now would link to whatever holds the port, not to us.
        button_play->setEnabled(false);
        label_status->setText(tr("Cannot open the game link on port %1 (%2). Is another lobby open?")
                                  .arg(linkPort)
                                  .arg(m_link.errorString()));
    }
    // The failure becomes a single row with text only in the Game column. It has no stored
    // address, so clicking it selects nothing, and showGames replaces it on the first change of
    // either list because the new rows never match it.
    if (!m_games.listen(discoveryPort))
        new QTreeWidgetItem(list_games,
                            {tr("Cannot listen for games on UDP port %1: %2").arg(discoveryPort).arg(m_games.errorString())});
}

QString LobbyWindow::gameProgram()
{
    // QUENZAR_GAME wins even when it names a program that does not exist; only an empty value
    // falls through to the search.
    const QString chosen = qEnvironmentVariable("QUENZAR_GAME");
    if (!chosen.isEmpty())
        return chosen;
    return findProgram(QStringLiteral("quenzar"));
}

void LobbyWindow::play()
{
    // Return in the name or address field calls play even while the button is disabled, so the
    // closed link is checked here too.
    if (!m_linkOpen)
        return;
    // simplified trims the ends and folds inner runs of whitespace, so "  Ann   Lee " becomes "Ann
    // Lee"; a name of only spaces is refused.
    const QString name = edit_name->text().simplified();
    if (name.isEmpty()) {
        label_status->setText(tr("Please enter your name."));
        edit_name->setFocus();
        return;
    }
    const bool host = radio_host->isChecked();
    // A host joins its own game on this machine. A port of 0 means no QUENZAR_PORT is set for the
    // game, which then keeps whatever the lobby's environment holds.
    QString address = QStringLiteral("127.0.0.1");
    quint16 port = 0;
    if (!host) {
        // The port is set only when the typed address carries one; value_or(0) marks the case
        // where it does not.
        const auto typed = JoinAddress::parse(edit_address->text());
        if (!typed) {
            label_status->setText(tr("Please enter the host's address."));
            edit_address->setFocus();
            return;
        }
        address = typed->host;
        port = typed->port.value_or(0);
    }

    const QString program = gameProgram();
    if (program.isEmpty()) {
        label_status->setText(tr("The game (quenzar) is not installed beside the lobby or on PATH."));
        return;
    }
    // startDetached runs the game apart from this QProcess object, so the object may end with this
    // method while the game keeps running.
    QProcess game;
    game.setProgram(program);
    // The game gets three positional arguments: the name, the address, and "true" when hosting or
    // "false" when joining.
    game.setArguments({name, address, host ? QStringLiteral("true") : QStringLiteral("false")});
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The game finds the lobby's link through the port the link actually holds.
    environment.insert(QStringLiteral("QUENZAR_LOBBY_PORT"), QString::number(m_link.port()));
    if (port != 0)
        environment.insert(QStringLiteral("QUENZAR_PORT"), QString::number(port));
    game.setProcessEnvironment(environment);
    if (!game.startDetached()) {
        label_status->setText(tr("Could not start %1: %2").arg(program, game.errorString()));
        return;
    }
    label_status->setText(tr("The game is starting. Closing the lobby ends it."));

    // Settings are saved only after the game has started, and the address is stored as typed and
    // trimmed, even when hosting.
    LobbySettings settings;
    settings.name = name;
    settings.address = edit_address->text().trimmed();
    settings.host = host;
    const QString error = settings.save(m_settingsFile);
    // A save error is added under the "starting" message so the player still sees that message.
    if (!error.isEmpty())
        label_status->setText(label_status->text() + QLatin1Char('\n') + error);
}

void LobbyWindow::closeEvent(QCloseEvent *event)
{
    // The link is closed before the widget itself closes; because started games hold this link,
    // closing it is what ends them.
    m_link.close();
    QWidget::closeEvent(event);
}

void LobbyWindow::showEvent(QShowEvent *event)
{
    // The directory is asked only while someone can see the answer.
    m_internet.start();
    QWidget::showEvent(event);
}

void LobbyWindow::hideEvent(QHideEvent *event)
{
    // Stopping here pairs with the start in showEvent, so a hidden or minimised lobby does not
    // keep polling the directory.
    m_internet.stop();
    QWidget::hideEvent(event);
}

// LAN rows come first, then Internet rows. LAN rows leave the State column empty, and Internet
// rows show the name with its host and count the seats as taken plus free.
void LobbyWindow::showGames()
{
    // Each row: its columns, then the address a double-click joins.
    QList<QStringList> rows;
    for (const LanGame &game : m_games.games()) {
        // The address is built from the announced address and port, with the default game port
        // passed alongside.
        const QString address = JoinAddress::text(game.address.toString(), game.port, gamePort());
        rows.append({game.name, tr("%1 of %2").arg(game.seatsTaken).arg(game.seatsTotal), QString(), tr("LAN"), address});
    }
    for (const InternetGame &game : m_internet.games()) {
        const QString address = JoinAddress::text(game.address, game.port, gamePort());
        // For example, 2 seats taken and 3 free show as "2 of 5".
        rows.append({tr("%1 (%2)").arg(game.name, game.host), tr("%1 of %2").arg(game.taken).arg(game.taken + game.free),
                     game.running ? tr("running") : tr("waiting"), tr("Internet"), address});
    }
    label_internet->setText(m_internet.problem());
    label_internet->setVisible(!m_internet.problem().isEmpty());

    // An unchanged list is left alone, so a refresh never takes the row
    // from under the player's click.
    QList<QStringList> shown;
    // The text now shown is read back row by row in the same column layout, so it can be compared
    // with the new rows.
    for (int i = 0; i < list_games->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = list_games->topLevelItem(i);
        QStringList columns;
        for (int c = 0; c < item->columnCount(); ++c)
            columns.append(item->text(c));
        shown.append(columns);
    }
    if (shown == rows)
        return;
    list_games->clear();
    for (const QStringList &columns : rows) {
        auto *item = new QTreeWidgetItem(list_games, columns);
        // The join address is stored in the Game column's user data, which is where chooseGame
        // reads it; rows added elsewhere carry none.
        item->setData(GameColumn, Qt::UserRole, columns.at(AddressColumn));
    }
    // Each column as wide as what it shows, so names and addresses are read whole.
    for (int column = GameColumn; column < AddressColumn; ++column)
        list_games->resizeColumnToContents(column);
}

void LobbyWindow::chooseGame(QTreeWidgetItem *item)
{
    const QString address = item->data(GameColumn, Qt::UserRole).toString();
    // This is empty for the row that reports a failed UDP listen.
    if (address.isEmpty())
        return;
    edit_address->setText(address);
    // Checking join toggles radio_host, and that toggle also enables the address field through
    // updateAddressField.
    radio_join->setChecked(true);
}

void LobbyWindow::updateAddressField()
{
    edit_address->setEnabled(radio_join->isChecked());
}
