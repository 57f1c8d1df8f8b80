#pragma once

#include "internetgamelist.h"
#include "langamelist.h"
#include "lobbylink.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;
class QPushButton;
class QRadioButton;

/// The lobby's window: the player's name, hosting or joining, the host's
/// address and the games announced on the local network beside those listed
/// in the score server's game directory (asked every 10 s while the window
/// is shown); "Play" starts the
/// game with those three, and closing the window closes the link, which ends
/// the game.
class LobbyWindow : public QWidget {
    Q_OBJECT

public:
    /// Builds the window, reads the lobby's settings from \a settingsFile and
    /// opens the link on \a linkPort and the game list on UDP \a discoveryPort.
    LobbyWindow(const QString &settingsFile, quint16 linkPort, quint16 discoveryPort, QWidget *parent = nullptr);

    /// The game program to start: QUENZAR_GAME when set, else "quenzar" beside
    /// the lobby, else on PATH; empty when there is none.
    static QString gameProgram();

    /// The link the started games hold.
    LobbyLink *link() { return &m_link; }
    /// The games heard of on the local network.
    LanGameList *gameList() { return &m_games; }
    /// The games listed on the Internet.
    InternetGameList *internetGames() { return &m_internet; }

    QLineEdit *edit_name;
    QRadioButton *radio_host;
    QRadioButton *radio_join;
    QLineEdit *edit_address;
    QTreeWidget *list_games;
    QPushButton *button_play;
    QLabel *label_status;
    /// One line on the Internet games: empty, or why there are none.
    QLabel *label_internet;

    /// The columns of list_games.
    enum Column { GameColumn, SeatsColumn, StateColumn, FoundOnColumn, AddressColumn };

public slots:
    /// Starts the game with the name, address and host-or-join chosen.
    void play();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void showGames();
    void chooseGame(QTreeWidgetItem *item);
    void updateAddressField();

    QString m_settingsFile;
    LobbyLink m_link;
    LanGameList m_games;
    InternetGameList m_internet;
    bool m_linkOpen = false;
};
