#pragma once

#include <QAbstractSocket>
#include <QString>

// Error codes and names as the Windows Sockets 1.1 list gives them. Socket
// errors are reported with these codes on every platform, so an error info
// reads the same wherever the program runs.
namespace sockerrors {

constexpr int kConnectionAborted = 10053;
constexpr int kConnectionReset = 10054;
constexpr int kTimedOut = 10060;
constexpr int kConnectionRefused = 10061;
constexpr int kHostNotFound = 11001;

// The symbolic name of a code, or "UNKNOWN ERROR".
QString name(int code);

// The text of an error info: "Error #<code> (<name>)".
QString infoText(int code);

// The code that stands for a Qt socket error; the error string refines
// Qt's catch-all network error.
int codeFor(QAbstractSocket::SocketError error, const QString& errorString = {});

} // namespace sockerrors
