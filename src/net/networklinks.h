#pragma once

#include <QList>
#include <QNetworkInterface>

// The network links a table can be reached over: up, running, and not the
// loopback. Where a table is announced and which address friends are given
// both start from these.
QList<QNetworkInterface> activeNetworkLinks();
