/*
 * Reads a kept game from its path and writes one back through SaveFile. load gives an empty result
 * when no file exists, a fault when the file cannot be opened or is too large, and otherwise what
 * keptgame::decode makes of its text. A file that is not taken up is set aside, or removed when
 * setAside returns no name, and the fault becomes a sentence for the player. save hands the text's
 * bytes unchanged to SaveFile::save.
 */
#include "keptgamefile.h"

#include "savefile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace keptgamefile {

Loaded load(const QString& path) {
    QFile file(path);
    if (!file.exists()) {
        return {};
    }
    keptgame::Reading reading;
    if (!file.open(QIODevice::ReadOnly)) {
        reading.fault = keptgame::Fault::Damaged;
    } else if (file.size() > static_cast<qint64>(KeptGame::kMaxBytes)) {
        reading.fault = keptgame::Fault::TooLarge;
    } else {
        reading = keptgame::decode(file.readAll().toStdString());
    }
    file.close();
    if (reading.game) {
        return {std::move(reading.game), QString()};
    }
    const QString aside = SaveFile::setAside(path);
    const bool moved = !aside.isEmpty();
    if (!moved) {
        QFile::remove(path);
    }
    const QString why = QString::fromLatin1(keptgame::faultText(reading.fault));
    return {std::nullopt,
            moved ? QStringLiteral("The kept game could not be taken up (%1); it was set aside as "
                                   "%2 and a new game is dealt.")
                        .arg(why, QFileInfo(aside).fileName())
                  : QStringLiteral("The kept game could not be taken up (%1) nor set aside, so it "
                                   "was removed; a new game is dealt.")
                        .arg(why)};
}

bool save(const QString& path, const std::string& text, QString* error) {
    return SaveFile::save(path, QByteArrayView(text.data(), static_cast<qsizetype>(text.size())),
                          error);
}

// QLocale::c() keeps the month in English whatever the system's language; the date is the one
// fromSecsSinceEpoch gives in local time.
QString dayOf(std::int64_t secondsSince1970) {
    return QLocale::c().toString(QDateTime::fromSecsSinceEpoch(secondsSince1970).date(),
                                 QStringLiteral("d MMM"));
}

} // namespace keptgamefile
