#pragma once

#include <string>
#include <vector>

// What the command line asks of the program before any window: its help
// or its version, printed where it was started; otherwise the game, with
// the parameters as they are (a player's name never starts with "--").
namespace commandline {

enum class Request { Play, Help, Version };

// `arguments` without the program's name.
Request requestOf(const std::vector<std::string>& arguments);

// The help text, ending in a new line.
std::string helpText();
// "hearts <version>" and a new line.
std::string versionText();

} // namespace commandline
