// The main window's start: the parameters, hosting through the program's own
// host or joining another's, the login, closing, and the error box that
// reports failures without stopping the game.

#include "chatform.h"

#include "boardpanel.h"
#include "chatpanel.h"
#include "fields.h"
#include "gamelisting.h"
#include "hostaddress.h"
#include "lanannouncer.h"
#include "messages.h"
#include "ports.h"
#include "scorepanel.h"
#include "spylistform.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

// ---------------------------------------------------------------- start-up and connection

void Tchat::FormCreate()
{
    table.clearall();
    ishost = false;
    table.currentplayer = 0;
    boardpanel->label_trailscore->clear();
    table.scoreorder = {1, 2, 3, 4, 5, 6};
    scores->drawrows(table);
    boardPaint();
}

void Tchat::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    // After the window is on screen, so a failure report has a window to sit on.
    QMetaObject::invokeMethod(this, &Tchat::FormShow, Qt::QueuedConnection);
}

void Tchat::FormShow()
{
    processparams();
}

void Tchat::processparams()
{
    StartGame1->setEnabled(false);
    if (params.isEmpty()) {
        addlinetochat(tr("Loading Solo Game..Please wait."), noticecolour::blue);
        showdownload();
        hostaddress = "127.0.0.1";
        playername = "You";
        hostpress();
        return;
    }
    addlinetochat(tr("Loading Multi-player Game.. Please Wait."), noticecolour::blue);
    if (params.size() < 3)
        return;
    playername = params.at(0);
    hostaddress = params.at(1);
    if (params.at(2) == "true") {
        hostpress();
        announcegame();
    } else {
        joinpress();
    }
    hostLink->connectLobby(lobbyPort());
}

void Tchat::hostpress()
{
    emit hostrequested();
}

void Tchat::hosting(quint16 port)
{
    ishost = true;
    hostport = port;
    ComputerOpponents1->setEnabled(true);
    Strength1->setEnabled(true);
    hostLink->connectHost("127.0.0.1", port);
    StartGame1->setEnabled(true);
    button_startgame->show();
    if (spylist)
        spylist->popup_kickhimAction->setEnabled(true);
}

void Tchat::hostfailed(const QString &text, const QString &detail)
{
    showerror(text, detail);
}

bool Tchat::winnerspathshown() const
{
    return checkbox_winnerspath->isChecked();
}

void Tchat::joinpress()
{
    // "host", "host:port" or "[v6]:port": a port written there wins over QUENZAR_PORT.
    const auto address = JoinAddress::parse(hostaddress);
    if (address)
        hostLink->connectHost(address->host, address->port.value_or(gamePort()));
    else
        hostLink->connectHost(hostaddress, gamePort());
    StartGame1->setEnabled(false);
}

void Tchat::sendloginfo(std::string_view number)
{
    table.playernumber = toInt(number);
    table.loggedin = true;
    sendtohost(msg::LoginInfo{table.playernumber, std::string(versiontext), playername.toStdString()}.text());
}

void Tchat::sendoperatorkey()
{
    // A headless host started with an operator key lets slot 1 remove players
    // only when its window knows the key; hosts without one ignore the message.
    const QString key = qEnvironmentVariable("QUENZAR_OPERATOR_KEY");
    if (table.playernumber == 1 && !key.isEmpty())
        sendtohost(msg::OperatorKey{key.toStdString()}.text());
}

void Tchat::sendtohost(const std::string &text)
{
    hostLink->send(text);
}

void Tchat::Exit1Click()
{
    close();
}

void Tchat::closeEvent(QCloseEvent *event)
{
    announcer->stop();
    if (listing)
        listing->stop();
    event->accept();
    emit closed();
}

void Tchat::showerror(const QString &text, const QString &detail)
{
    // One box at a time: a host that sends five hundred bad messages must not
    // open five hundred boxes. The log keeps one grey line that counts the rest.
    if (errorbox) {
        ++errorsheld;
        const QString notice = errorsheld == 1 ? text : tr("%1 more errors: %2").arg(errorsheld).arg(text);
        if (errorsheld > 1 && chatpanel->lastline() == errornotice)
            chatpanel->replacelastline(notice, noticecolour::grey);
        else
            addlinetochat(notice, noticecolour::grey);
        errornotice = notice;
        return;
    }
    errorsheld = 0;
    auto *box = new QMessageBox(QMessageBox::Critical, tr("Quenzar"), text, QMessageBox::Ok, this);
    if (!detail.isEmpty())
        box->setInformativeText(detail);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
    errorbox = box;
}
