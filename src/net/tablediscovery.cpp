/*
 * Announces game tables over UDP and gathers the announcements heard from others. TableAnnouncer
 * formats its snapshot on a timer and sends it to localhost, to the IPv4 broadcast addresses of
 * the active links and to the IPv6 all-nodes group of each multicast link. TableFinder listens on
 * its configured port and keeps one entry per table, port and sender. It renews an entry's time
 * whenever it is heard again, drops entries silent for longer than silenceMs, and emits changed
 * only when the list differs. Both depend on Qt's event loop for timers and reads, and TableFinder
 * receives nothing until start succeeds.
 */
#include "tablediscovery.h"

#include "networklinks.h"

#include <QNetworkDatagram>
#include <QNetworkInterface>

#include <algorithm>

TableAnnouncer::TableAnnouncer(Snapshot snapshot, Options options, QObject* parent)
    : QObject(parent), m_snapshot(std::move(snapshot)), m_options(options) {
    // The timer only schedules the repeats; start sends the first announcement itself, so the
    // first one does not wait a full interval.
    m_timer.setInterval(m_options.intervalMs);
    connect(&m_timer, &QTimer::timeout, this, &TableAnnouncer::announceNow);
}

// A second start while running neither restarts the timer nor sends an extra datagram.
void TableAnnouncer::start() {
    if (!running()) {
        m_timer.start();
        announceNow();
    }
}

void TableAnnouncer::stop() {
    m_timer.stop();
}

void TableAnnouncer::announceNow() {
    // m_snapshot is called on every send, so each datagram carries the table's state at that
    // moment.
    const QByteArray datagram = QByteArray::fromStdString(announcement::format(m_snapshot()));
    // Localhost is always a target, so a finder on this machine hears the table even when no
    // network link is up.
    QList<QHostAddress> v4 = {QHostAddress(QHostAddress::LocalHost)};
    QList<QHostAddress> v6;
    for (const QNetworkInterface& link : activeNetworkLinks()) {
        const auto flags = link.flags();
        bool hasV6 = false;
        for (const QNetworkAddressEntry& entry : link.addressEntries()) {
            // Only IPv4 entries of broadcast-capable links with a known broadcast address are
            // used; a link with two IPv4 subnets gets two targets.
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol &&
                flags.testFlag(QNetworkInterface::CanBroadcast) && !entry.broadcast().isNull()) {
                v4.append(entry.broadcast());
            }
            hasV6 = hasV6 || entry.ip().protocol() == QAbstractSocket::IPv6Protocol;
        }
        // ff02::1 is link-local, so it needs the interface name as its scope id to select the
        // link; each IPv6 link gets one copy, however many IPv6 addresses it has.
        if (hasV6 && flags.testFlag(QNetworkInterface::CanMulticast)) {
            QHostAddress allNodes(QStringLiteral("ff02::1"));
            allNodes.setScopeId(link.name());
            v6.append(allNodes);
        }
    }
    for (const QHostAddress& target : v4) {
        m_v4.writeDatagram(datagram, target, m_options.port);
    }
    for (const QHostAddress& target : v6) {
        m_v6.writeDatagram(datagram, target, m_options.port);
    }
}

TableFinder::TableFinder(Options options, QObject* parent) : QObject(parent), m_options(options) {
    m_clock.start();
    // The prune interval is a sixth of the silence time and at least 100 ms: silenceMs 6000 gives
    // 1000 ms, and 300 gives 100 ms. An entry therefore goes at most one interval after it passes
    // silenceMs.
    m_prune.setInterval(std::max(100, m_options.silenceMs / 6));
    connect(&m_prune, &QTimer::timeout, this, &TableFinder::forgetSilent);
    connect(&m_socket, &QUdpSocket::readyRead, this, &TableFinder::readDatagrams);
}

bool TableFinder::start(QString* error) {
    // Shared, reusable binding lets several programs on one machine listen on the announcement
    // port. If the first bind fails the IPv4-only one is tried, and the error reported is that of
    // the last attempt.
    const auto mode = QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint;
    // Both kinds of address on one socket where the machine has IPv6.
    if (m_socket.bind(QHostAddress::Any, m_options.port, mode) ||
        m_socket.bind(QHostAddress::AnyIPv4, m_options.port, mode)) {
        return true;
    }
    if (error != nullptr) {
        *error = m_socket.errorString();
    }
    return false;
}

std::vector<TableFinder::Found> TableFinder::tables() const {
    std::vector<Found> found;
    for (const Entry& entry : m_entries) {
        found.push_back(entry.found);
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        if (a.table.table != b.table.table) {
            return a.table.table < b.table.table;
        }
        return a.address.toString() < b.address.toString();
    });
    return found;
}

bool TableFinder::thisMachine(const QHostAddress& address) {
    // The addresses of this machine's interfaces, 127.0.0.1 and ::1 among
    // them; another loopback address is a sender like any other.
    const qint64 now = m_clock.elapsed();
    // Interface addresses are reread at most every 5 seconds of m_clock time; a negative stamp
    // forces the first read.
    if (m_ownAddressesAtMs < 0 || now - m_ownAddressesAtMs > 5000) {
        m_ownAddresses = QNetworkInterface::allAddresses();
        m_ownAddressesAtMs = now;
    }
    return m_ownAddresses.contains(address);
}

void TableFinder::readDatagrams() {
    bool changedList = false;
    while (m_socket.hasPendingDatagrams()) {
        // One byte beyond kMaxBytes is read, so an oversized datagram reaches parse still longer
        // than the limit instead of cut to exactly kMaxBytes.
        const QNetworkDatagram datagram = m_socket.receiveDatagram(announcement::kMaxBytes + 1);
        const QByteArray bytes = datagram.data();
        const auto table = announcement::parse(std::string_view(bytes.constData(), bytes.size()));
        if (!table) {
            continue;
        }
        QHostAddress from = datagram.senderAddress();
        bool mapped = false;
        // A dual-stack socket reports IPv4 senders as IPv4-mapped IPv6 addresses; turning them
        // back into plain IPv4 lets them match earlier entries and this machine's address list.
        const quint32 v4 = from.toIPv4Address(&mapped);
        if (mapped) {
            from = QHostAddress(v4);
        }
        // One entry per table and address: a datagram from another address
        // makes an entry of its own beside it, never replaces it. Only this
        // machine's own table, heard on loopback and on its own network
        // address, is one entry, shown with the network address.
        const bool fromHere = thisMachine(from);
        auto same = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& entry) {
            return entry.found.table.table == table->table &&
                   entry.found.table.port == table->port &&
                   (entry.found.address == from || (fromHere && entry.here));
        });
        if (same == m_entries.end()) {
            // At kMaxTables entries, the entry heard longest ago is removed to make room, so new
            // senders push out the stalest tables first.
            if (m_entries.size() >= kMaxTables) {
                m_entries.erase(std::min_element(
                    m_entries.begin(), m_entries.end(),
                    [](const Entry& a, const Entry& b) { return a.heardAtMs < b.heardAtMs; }));
            }
            m_entries.push_back({{from, *table}, m_clock.elapsed(), fromHere});
            changedList = true;
            continue;
        }
        // An entry first heard over loopback takes the non-loopback address as soon as the same
        // table arrives from it.
        if (same->found.address.isLoopback() && !from.isLoopback()) {
            same->found.address = from;
            changedList = true;
        }
        if (!(same->found.table == *table)) {
            same->found.table = *table;
            changedList = true;
        }
        // Hearing an unchanged table only renews its time, which keeps the entry alive without
        // emitting changed.
        same->heardAtMs = m_clock.elapsed();
    }
    // The prune timer runs only while entries exist; forgetSilent stops it when the list empties.
    if (!m_entries.empty() && !m_prune.isActive()) {
        m_prune.start();
    }
    if (changedList) {
        emit changed();
    }
}

void TableFinder::forgetSilent() {
    const qint64 now = m_clock.elapsed();
    const auto before = m_entries.size();
    // The comparison is strictly greater, so an entry heard exactly silenceMs ago survives until
    // the next tick.
    std::erase_if(m_entries,
                  [&](const Entry& entry) { return now - entry.heardAtMs > m_options.silenceMs; });
    if (m_entries.empty()) {
        m_prune.stop();
    }
    if (m_entries.size() != before) {
        emit changed();
    }
}
