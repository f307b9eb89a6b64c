// What a connection says to the others: chat, actions and chatter sounds,
// each within the sender's allowance.
#include "tablesessions.h"

#include "protocol.h"
#include "wiremessage.h"

#include <algorithm>

bool TableSessions::mayRelay(int number) {
    Allowance& allowance = m_relays[static_cast<std::size_t>(number)];
    const std::int64_t now = m_events.nowMs();
    if (allowance.atMs >= 0) {
        allowance.lines =
            std::min(m_relayBurst, allowance.lines + static_cast<double>(now - allowance.atMs) *
                                                         m_relayPerSecond / 1000.0);
    }
    allowance.atMs = now;
    if (allowance.lines >= 1) {
        allowance.lines -= 1;
        allowance.told = false;
        return true;
    }
    // Told once until lines pass again, so the answer is no flood itself.
    if (!allowance.told) {
        allowance.told = true;
        sendTo(number,
               protocol::build(protocol::Command::Chat, 0,
                               "You are sending too fast: a line was not passed on.|clBlue"));
    }
    m_events.logLine(
        [&] { return "connection " + std::to_string(number) + " sends too fast: a line dropped"; });
    return false;
}

namespace {

// A chat text with its colour after the last "|": the text is cut, the
// colour kept.
std::string cutChat(const std::string& rest) {
    const std::size_t bar = rest.rfind('|');
    if (bar == std::string::npos) {
        return wire::cutText(rest, TableSessions::kMaxChat);
    }
    return wire::cutText(std::string_view(rest).substr(0, bar), TableSessions::kMaxChat) +
           rest.substr(bar);
}

} // namespace

void TableSessions::relayChat(int sender, const std::string& text) {
    if (mayRelay(sender)) {
        sendAll([&] {
            return protocol::build(protocol::Command::Chat, sender,
                                   m_players[sender].name + " chats: " + cutChat(text));
        });
    }
}

void TableSessions::relayAction(int sender, const std::string& text) {
    if (mayRelay(sender)) {
        sendAll([&] {
            return protocol::build(protocol::Command::Action, sender,
                                   m_players[sender].name + " " + cutChat(text));
        });
    }
}

void TableSessions::relayChatterSound(int sender, int sound) {
    if (mayRelay(sender)) {
        sendAll([&] {
            return protocol::build(protocol::Command::Playasound, sender,
                                   protocol::chatterSound(sound));
        });
    }
}
