/*
 * Turns Qt socket errors into numeric error codes and shows any code as text. codeFor picks a
 * code: a fixed number for most Qt errors, and for Qt's generic network error a number chosen from
 * the error string. name looks the code up in a table of 51 code and name pairs, and infoText
 * joins the code and its name into one line.
 */
#include "sockerrors.h"

#include <array>
#include <utility>

namespace sockerrors {

namespace {

// Lookup scans the whole table in order, so nothing depends on the ascending order; if a code were
// listed twice, its first name would win.
constexpr std::array<std::pair<int, const char*>, 51> kNames{{
    {10004, "WSAEINTR"},           {10009, "WSAEBADF"},        {10013, "WSAEACCES"},
    {10014, "WSAEFAULT"},          {10022, "WSAEINVAL"},       {10024, "WSAEMFILE"},
    {10035, "WSAEWOULDBLOCK"},     {10036, "WSAEINPROGRESS"},  {10037, "WSAEALREADY"},
    {10038, "WSAENOTSOCK"},        {10039, "WSAEDESTADDRREQ"}, {10040, "WSAEMSGSIZE"},
    {10041, "WSAEPROTOTYPE"},      {10042, "WSAENOPROTOOPT"},  {10043, "WSAEPROTONOSUPPORT"},
    {10044, "WSAESOCKTNOSUPPORT"}, {10045, "WSAEOPNOTSUPP"},   {10046, "WSAEPFNOSUPPORT"},
    {10047, "WSAEAFNOSUPPORT"},    {10048, "WSAEADDRINUSE"},   {10049, "WSAEADDRNOTAVAIL"},
    {10050, "WSAENETDOWN"},        {10051, "WSAENETUNREACH"},  {10052, "WSAENETRESET"},
    {10053, "WSAECONNABORTED"},    {10054, "WSAECONNRESET"},   {10055, "WSAENOBUFS"},
    {10056, "WSAEISCONN"},         {10057, "WSAENOTCONN"},     {10058, "WSAESHUTDOWN"},
    {10059, "WSAETOOMANYREFS"},    {10060, "WSAETIMEDOUT"},    {10061, "WSAECONNREFUSED"},
    {10062, "WSAELOOP"},           {10063, "WSAENAMETOOLONG"}, {10064, "WSAEHOSTDOWN"},
    {10065, "WSAEHOSTUNREACH"},    {10066, "WSAENOTEMPTY"},    {10067, "WSAEPROCLIM"},
    {10068, "WSAEUSERS"},          {10069, "WSAEDQUOT"},       {10070, "WSAESTALE"},
    {10071, "WSAEREMOTE"},         {10091, "WSASYSNOTREADY"},  {10092, "WSAVERNOTSUPPORTED"},
    {10093, "WSANOTINITIALISED"},  {10101, "WSAEDISCON"},      {11001, "WSAHOST_NOT_FOUND"},
    {11002, "WSATRY_AGAIN"},       {11003, "WSANO_RECOVERY"},  {11004, "WSANO_DATA"},
}};

// A code outside the list, for errors Qt cannot name.
constexpr int kUnknown = 10099;

} // namespace

// A code missing from the table, such as kUnknown's 10099, yields "UNKNOWN ERROR" rather than an
// empty name.
QString name(int code) {
    for (const auto& [c, n] : kNames) {
        if (c == code) {
            return QString::fromLatin1(n);
        }
    }
    return QStringLiteral("UNKNOWN ERROR");
}

QString infoText(int code) {
    // For 10054 the text is "Error #10054 (WSAECONNRESET)"; for 10099 it is "Error #10099 (UNKNOWN
    // ERROR)".
    return QStringLiteral("Error #%1 (%2)").arg(code).arg(name(code));
}

// Every number returned here except kUnknown has an entry in kNames, for example 10013 as
// WSAEACCES and 10055 as WSAENOBUFS, so name only falls back for errors this switch does not list.
int codeFor(QAbstractSocket::SocketError error, const QString& errorString) {
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return kConnectionRefused;
    case QAbstractSocket::RemoteHostClosedError:
        return kConnectionReset;
    case QAbstractSocket::HostNotFoundError:
        return kHostNotFound;
    case QAbstractSocket::SocketAccessError:
        return 10013;
    case QAbstractSocket::SocketResourceError:
        return 10055;
    case QAbstractSocket::SocketTimeoutError:
        return kTimedOut;
    case QAbstractSocket::DatagramTooLargeError:
        return 10040;
    case QAbstractSocket::AddressInUseError:
        return 10048;
    case QAbstractSocket::SocketAddressNotAvailableError:
        return 10049;
    case QAbstractSocket::UnsupportedSocketOperationError:
        return 10045;
    case QAbstractSocket::OperationError:
        return 10022;
    case QAbstractSocket::NetworkError: {
        // The checks run in this order and the first match wins: "connection reset by peer" gives
        // kConnectionReset, and "network is unreachable" gives 10051 before the broader
        // "unreachable" test can give 10065. Lowercasing makes each test ignore case.
        const QString text = errorString.toLower();
        if (text.contains(QLatin1String("reset"))) {
            return kConnectionReset;
        }
        if (text.contains(QLatin1String("timed out"))) {
            return kTimedOut;
        }
        if (text.contains(QLatin1String("network unreachable")) ||
            text.contains(QLatin1String("network is unreachable"))) {
            return 10051;
        }
        if (text.contains(QLatin1String("unreachable"))) {
            return 10065;
        }
        if (text.contains(QLatin1String("abort"))) {
            return kConnectionAborted;
        }
        // No phrase matched, so the error counts as 10050, WSAENETDOWN.
        return 10050;
    }
    default:
        return kUnknown;
    }
}

} // namespace sockerrors
