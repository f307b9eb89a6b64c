/*
 * Decides from the arguments, before any window, whether to print help, print the version or play,
 * and supplies both texts. requestOf returns at the first help or version flag. For example,
 * {"Ann", "--version", "-h"} gives Version. Play is returned only when no flag matches, and the
 * arguments are left for the game to read.
 */
#include "commandline.h"

#include "protocol.h"

namespace commandline {

Request requestOf(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        if (argument == "--help" || argument == "-h" || argument == "-?") {
            return Request::Help;
        }
        if (argument == "--version") {
            return Request::Version;
        }
    }
    return Request::Play;
}

std::string helpText() {
    return "Usage: hearts [NAME ADDRESS true|false] | [LINK] | [--help] | [--version]\n"
           "\n"
           "Hearts against three computer players, or with people at a table on the\n"
           "network.\n"
           "\n"
           "  hearts                        a solo game, dealt at once\n"
           "  hearts NAME ADDRESS false     join the table on the computer ADDRESS (a name\n"
           "                                or an IP address) as NAME\n"
           "  hearts NAME - true            host a table for others as NAME\n"
           "  hearts hearts://...           open an invitation link\n"
           "\n"
           "  -h, --help                    print this help and exit\n"
           "      --version                 print the version and exit\n"
           "\n"
           "Environment: HEARTS_INSTANCE=NAME runs a second copy beside the first;\n"
           "HEARTS_PORT and HEARTS_LOBBY_PORT choose other ports than 7772 and 9001.\n";
}

// Joins "hearts ", protocol::kVersion and a newline.
std::string versionText() {
    return std::string("hearts ") + protocol::kVersion + "\n";
}

} // namespace commandline
