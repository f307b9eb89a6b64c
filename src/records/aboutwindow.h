#pragma once

#include "protocol.h"
#include "sidewindow.h"
#include "weblink.h"

#include <QLabel>

// The about window: logo, version, credits and the maker's link.
class AboutWindow : public SideWindow {
    Q_OBJECT
public:
    static constexpr const char* kVersion = protocol::kVersion;
    explicit AboutWindow(QWidget* parent = nullptr);

    // The version text the client sends at login.
    QLabel* version = nullptr;
    QLabel* linkLabel = nullptr;
    WebLink link;
    void openLink() { link.open(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void firstShow() override;

private:
    QLabel* m_logo = nullptr;
};
