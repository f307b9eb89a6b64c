// A player of this version without a window, for trying a table over a bad
// link: the program's own connection, table model and link keeper, moving
// as soon as its turn comes (the first card it may play, the first three
// cards to pass). With --older it speaks as a copy before turns and links;
// with --start MS, as the table's first connection, it starts a game to 50
// that long after its login.
// Every event goes to standard output with the milliseconds since start:
//   seat N NAME           logged in at a seat
//   turn T                its turn came (T: the turn's number)
//   sent T CARD           a card chosen for turn T
//   played CARD T         the host played its card in turn T
//   card SEAT CARD        a card played at the table
//   wrong-turn CARD SENT PLAYED   a card played in a turn it was not sent for
//   late                  the host said a card came after its turn
//   link quiet|reconnecting|fine   this copy's own link
//   quiet SEAT SECONDS    the host says a seat's connection is quiet
//   over                  the game has a winner
#include "clientconnection.h"
#include "linkkeeper.h"
#include "tablestate.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>
#include <string>

namespace {

class Player : public TableEvents {
public:
    Player(ClientConnection& connection, TableState& state, bool older)
        : m_connection(connection), m_state(state), m_older(older) {
        m_clock.start();
    }

    void say(const std::string& line) {
        std::printf("%lld %s\n", static_cast<long long>(m_clock.elapsed()), line.c_str());
        std::fflush(stdout);
    }

    void send(const std::string& line) override {
        if (m_older && line.rfind("CMD_features+", 0) == 0) {
            // A copy before turns and links asks for what it knew.
            const std::string number = line.substr(13, line.find('+', 13) - 13);
            m_connection.send("CMD_features+" + number + "+claim,roundseen,deals");
            return;
        }
        if (line.rfind("CMD_playcard+", 0) == 0) {
            say("sent " + std::to_string(m_turnAsked) + " " + std::to_string(m_cardChosen));
        }
        m_connection.send(line);
    }

    void myTurnCame() override {
        QTimer::singleShot(0, [this] { move(); });
    }
    // Passing opens without a turn of its own: any change may be it.
    void changed() override {
        QTimer::singleShot(0, [this] { move(); });
    }

    // Lines as the host sent them: what this player's log needs to know.
    void heard(const std::string& line) {
        const int mySeat = m_state.people().mySeat();
        const std::string mine = "CMD_heplayed+" + std::to_string(mySeat) + "+";
        if (line.rfind("CMD_heplayed+", 0) == 0) {
            const std::string rest = line.substr(13);
            say("card " + rest.substr(0, rest.find('+')) + " " +
                rest.substr(rest.find('+') + 1,
                            rest.find('+', rest.find('+') + 1) - rest.find('+') - 1));
        }
        if (line.rfind(mine, 0) == 0) {
            const int card = std::stoi(line.substr(mine.size()));
            // The model counted this card already: its turn was one before.
            const int turn = m_state.game().turnNumber() - 1;
            say("played " + std::to_string(card) + " " + std::to_string(turn));
            if (card == m_cardChosen && m_turnAsked != turn) {
                say("wrong-turn " + std::to_string(card) + " " + std::to_string(m_turnAsked) + " " +
                    std::to_string(turn));
            }
            m_cardChosen = 0;
        } else if (line.rfind("CMD_newplayerinfo+" + std::to_string(mySeat) + "+", 0) == 0) {
            say("seat " + std::to_string(mySeat) + " " + line.substr(line.find('+', 18) + 1));
        } else if (line.rfind("CMD_error+" + std::to_string(mySeat) + "+6+", 0) == 0) {
            say("late");
        } else if (line.rfind("CMD_quiet+", 0) == 0) {
            const std::string rest = line.substr(10);
            say("quiet " + rest.substr(0, rest.find('+')) + " " +
                rest.substr(rest.find('+') + 1, rest.rfind('+') - rest.find('+') - 1));
        } else if (line.rfind("CMD_winner+", 0) == 0) {
            say("over");
        }
    }

private:
    void move() {
        PlayerHand& hand = m_state.hand();
        if (!m_state.game().myTurn()) {
            return;
        }
        if (hand.passingOpen()) {
            for (int slot = 1, chosen = 0; slot <= 13 && chosen < 3; ++slot) {
                if (hand.cards().at(slot) != 0) {
                    hand.choose(slot);
                    ++chosen;
                }
            }
            hand.pass();
            return;
        }
        if (!hand.playing()) {
            return;
        }
        for (int slot = 1; slot <= 13; ++slot) {
            if (hand.cards().at(slot) != 0 && hand.mayPlay(slot)) {
                m_turnAsked = m_state.game().turnNumber();
                m_cardChosen = hand.cards().at(slot);
                say("turn " + std::to_string(m_turnAsked));
                hand.choose(slot);
                return;
            }
        }
    }

    ClientConnection& m_connection;
    TableState& m_state;
    bool m_older;
    QElapsedTimer m_clock;
    int m_turnAsked = -1;
    int m_cardChosen = 0;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: hearts-tableplayer ADDRESS PORT NAME [--older]\n");
        return 2;
    }
    const bool older = args.contains(QStringLiteral("--older"));
    const qsizetype startAt = args.indexOf(QStringLiteral("--start"));
    const int startAfterMs =
        startAt > 0 && startAt + 1 < args.size() ? args[startAt + 1].toInt() : -1;
    ClientConnection connection;
    TableState state;
    Player player(connection, state, older);
    state.setEvents(&player);
    state.people().setPlayerName(args[3].toStdString());
    for (const protocol::Command command : TableState::handledCommands()) {
        connection.addRoute(command, state.handlerOf(command));
    }
    bool started = false;
    QObject::connect(&connection, &ClientConnection::lineHandled, [&](const QString& line) {
        player.heard(line.toStdString());
        if (startAfterMs >= 0 && !started &&
            line.startsWith(QStringLiteral("CMD_newplayerinfo+1+"))) {
            started = true;
            QTimer::singleShot(startAfterMs, [&] {
                connection.send("CMD_startgame+" + args[3].toStdString() + "+50+0+");
            });
        }
    });
    QObject::connect(&connection, &ClientConnection::connectionLost, [&] {
        player.say("closed");
        state.hostClosed();
    });
    LinkKeeper keeper(connection, state);
    LinkKeeper::Link shown = LinkKeeper::Link::Fine;
    QObject::connect(&keeper, &LinkKeeper::changed, [&] {
        if (keeper.link() != shown) {
            shown = keeper.link();
            player.say(shown == LinkKeeper::Link::Fine    ? "link fine"
                       : shown == LinkKeeper::Link::Quiet ? "link quiet"
                                                          : "link reconnecting");
        }
    });
    connection.connectTo(args[1], args[2]);
    return app.exec();
}
