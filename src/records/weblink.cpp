/*
 * Turns a link's kind into its scheme prefix and opens the joined address through a replaceable
 * static opener, which by default is the desktop's URL handler.
 */
#include "weblink.h"

#include <QDesktopServices>
#include <QUrl>

#include <array>

QString WebLink::prefix(LinkType type) {
    // Indexed by the enum's order, so this table must stay in step with LinkType; None maps to no
    // prefix.
    static constexpr std::array<const char*, 10> kPrefixes = {
        "file://", "ftp://", "gopher://", "http://", "https://",
        "mailto:", "news:",  "telnet:",   "wais:",   ""};
    return QString::fromLatin1(kPrefixes[static_cast<std::size_t>(type)]);
}

std::function<bool(const QString&)>& WebLink::opener() {
    static std::function<bool(const QString&)> open = [](const QString& target) {
        return QDesktopServices::openUrl(QUrl(target));
    };
    return open;
}

bool WebLink::open() const {
    if (address.isEmpty()) {
        return false;
    }
    return opener()(target());
}
