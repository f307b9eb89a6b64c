#pragma once

#include "keptgame.h"

#include <QString>

#include <optional>

// A kept game's file: read and checked, set aside when it cannot be used
// (so that nothing is lost and the next start does not meet it again),
// written whole through the program's save helper.
namespace keptgamefile {

struct Loaded {
    std::optional<KeptGame> game;
    // Why a file there was not taken up and where it was set aside, as a
    // sentence for the player; empty when there was no file or it was read.
    QString problem;
};
Loaded load(const QString& path);
// Answers false with the reason in `error` when the file could not be written.
bool save(const QString& path, const std::string& text, QString* error);
// The date a game started, as players read it: "11 Dec".
QString dayOf(std::int64_t secondsSince1970);

} // namespace keptgamefile
