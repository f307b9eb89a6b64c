#pragma once

#include <QString>

#include <functional>

// A web address with its kind; opening puts the kind's prefix before it.
class WebLink {
public:
    enum class LinkType { File, Ftp, Gopher, Http, Https, Mailto, News, Telnet, Wais, None };

    QString address;
    LinkType type = LinkType::Http;

    static QString prefix(LinkType type);
    // The address as handed to the system.
    QString target() const { return prefix(type) + address; }
    // Asks the system to open it; an empty address fails at once.
    bool open() const;

    // How addresses are opened (the desktop's browser unless replaced).
    static std::function<bool(const QString&)>& opener();
};
