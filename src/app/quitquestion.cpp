#include "quitquestion.h"

QString quitQuestion(const QuitSituation& situation) {
    using Table = QuitSituation::Table;
    const bool game = situation.gameRunning;
    switch (situation.table) {
    case Table::None:
        return QString();
    case Table::Solo:
        // The game is kept and comes back at the next start.
        return QString();
    case Table::Joined:
        return game ? QStringLiteral("Quit Hearts? You leave the game in progress and a "
                                     "computer player takes your seat.")
                    : QString();
    case Table::Hosting:
        if (situation.guests > 0) {
            return QStringLiteral("Quit Hearts? Your table closes and its %1 %2 %3 it%4.")
                .arg(situation.guests)
                .arg(situation.guests == 1 ? QStringLiteral("guest") : QStringLiteral("guests"))
                .arg(situation.guests == 1 ? QStringLiteral("leaves") : QStringLiteral("leave"))
                .arg(game ? QStringLiteral(" in the middle of the game") : QString());
        }
        // Played alone, the game is kept as a solo game's is.
        return QString();
    }
    return QString();
}
