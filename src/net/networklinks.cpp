/*
 * Collects the interfaces that are up and running, skipping the loopback, in the order
 * allInterfaces lists them; the list may be empty.
 */
#include "networklinks.h"

QList<QNetworkInterface> activeNetworkLinks() {
    QList<QNetworkInterface> links;
    for (const QNetworkInterface& link : QNetworkInterface::allInterfaces()) {
        const auto flags = link.flags();
        if (flags.testFlag(QNetworkInterface::IsUp) &&
            flags.testFlag(QNetworkInterface::IsRunning) &&
            !flags.testFlag(QNetworkInterface::IsLoopBack)) {
            links.append(link);
        }
    }
    return links;
}
