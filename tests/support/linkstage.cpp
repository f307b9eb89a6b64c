// A bad internet link between two network namespaces, for trying the table
// on one: a TUN device in each namespace, and every packet one side sends
// handed to the other after a delay (with jitter, so packets overtake each
// other), or lost. Lines on standard input change it while it runs:
//   drop on | drop off          every packet lost (an outage), or none
//   profile DELAY JITTER LOSS   delay and jitter in ms, loss in percent
// It prints "ready" once both devices exist (named hl0; the caller gives
// them addresses and brings them up), and on "counts" the packets passed
// and lost so far.
#include <fcntl.h>
#include <linux/if.h>
#include <linux/if_tun.h>
#include <poll.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <queue>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Profile {
    double delayMs = 0;
    double jitterMs = 0;
    double lossPercent = 0;
    bool dropAll = false;
};

struct Packet {
    Clock::time_point due;
    std::uint64_t order = 0;
    int toSide = 0;
    std::vector<char> bytes;
    bool operator>(const Packet& other) const {
        return due != other.due ? due > other.due : order > other.order;
    }
};

// A TUN device named `name` in the namespace `ns` (/var/run/netns/ns);
// answers its descriptor, -1 on failure. The calling thread goes back to
// its own namespace after.
int tunIn(const std::string& ns, const char* name) {
    const int home = open("/proc/self/ns/net", O_RDONLY);
    const int there = open(("/var/run/netns/" + ns).c_str(), O_RDONLY);
    if (home < 0 || there < 0 || setns(there, CLONE_NEWNET) != 0) {
        std::perror(("enter namespace " + ns).c_str());
        return -1;
    }
    const int fd = open("/dev/net/tun", O_RDWR | O_NONBLOCK);
    ifreq request{};
    request.ifr_flags = IFF_TUN | IFF_NO_PI;
    std::strncpy(request.ifr_name, name, IFNAMSIZ - 1);
    if (fd < 0 || ioctl(fd, TUNSETIFF, &request) != 0) {
        std::perror("make the TUN device");
        return -1;
    }
    if (setns(home, CLONE_NEWNET) != 0) {
        std::perror("leave namespace");
        return -1;
    }
    close(there);
    close(home);
    return fd;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: hearts-linkstage NAMESPACE_A NAMESPACE_B [SEED]\n";
        return 2;
    }
    const std::array<int, 2> tuns = {tunIn(argv[1], "hl0"), tunIn(argv[2], "hl0")};
    if (tuns[0] < 0 || tuns[1] < 0) {
        return 1;
    }
    std::mt19937_64 random(argc > 3 ? std::stoull(argv[3]) : 1);
    Profile profile;
    std::priority_queue<Packet, std::vector<Packet>, std::greater<>> inFlight;
    std::uint64_t order = 0;
    std::uint64_t passed = 0;
    std::uint64_t lost = 0;
    std::string pendingInput;
    std::cout << "ready" << std::endl;

    for (;;) {
        int waitMs = -1;
        if (!inFlight.empty()) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                inFlight.top().due - Clock::now());
            waitMs = static_cast<int>(std::max<long long>(0, left.count()));
        }
        std::array<pollfd, 3> watched = {pollfd{tuns[0], POLLIN, 0}, pollfd{tuns[1], POLLIN, 0},
                                         pollfd{STDIN_FILENO, POLLIN, 0}};
        if (poll(watched.data(), watched.size(), waitMs) < 0) {
            std::perror("poll");
            return 1;
        }
        for (int side = 0; side < 2; ++side) {
            if ((watched[static_cast<std::size_t>(side)].revents & POLLIN) == 0) {
                continue;
            }
            std::vector<char> bytes(65536);
            for (;;) {
                const ssize_t got =
                    read(tuns[static_cast<std::size_t>(side)], bytes.data(), bytes.size());
                if (got <= 0) {
                    break;
                }
                std::uniform_real_distribution<double> unit(0.0, 1.0);
                if (profile.dropAll || unit(random) * 100.0 < profile.lossPercent) {
                    ++lost;
                    continue;
                }
                const double delay =
                    std::max(0.0, profile.delayMs + (unit(random) * 2.0 - 1.0) * profile.jitterMs);
                inFlight.push(Packet{
                    Clock::now() + std::chrono::microseconds(static_cast<long long>(delay * 1000)),
                    order++, 1 - side, std::vector<char>(bytes.begin(), bytes.begin() + got)});
            }
        }
        if ((watched[2].revents & (POLLIN | POLLHUP)) != 0) {
            char chunk[512];
            const ssize_t got = read(STDIN_FILENO, chunk, sizeof chunk);
            if (got <= 0) {
                return 0; // the caller has gone: so does the link
            }
            pendingInput.append(chunk, static_cast<std::size_t>(got));
            for (std::size_t end; (end = pendingInput.find('\n')) != std::string::npos;) {
                std::istringstream line(pendingInput.substr(0, end));
                pendingInput.erase(0, end + 1);
                std::string word;
                line >> word;
                if (word == "drop") {
                    line >> word;
                    profile.dropAll = word == "on";
                } else if (word == "profile") {
                    line >> profile.delayMs >> profile.jitterMs >> profile.lossPercent;
                } else if (word == "counts") {
                    std::cout << "passed " << passed << " lost " << lost << std::endl;
                }
            }
        }
        const auto now = Clock::now();
        while (!inFlight.empty() && inFlight.top().due <= now) {
            const Packet& packet = inFlight.top();
            // A device that is down takes nothing: the packet is lost.
            if (write(tuns[static_cast<std::size_t>(packet.toSide)], packet.bytes.data(),
                      packet.bytes.size()) > 0) {
                ++passed;
            } else {
                ++lost;
            }
            inFlight.pop();
        }
    }
}
