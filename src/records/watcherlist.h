#pragma once

#include "sidewindow.h"

#include <QListWidget>
#include <QMenu>

#include <functional>

// The watchers at the table ("spys"); the host may remove one.
class WatcherList : public SideWindow {
    Q_OBJECT
public:
    explicit WatcherList(QWidget* parent = nullptr);

    void setWatchers(const QStringList& entries);
    // Sets the entry under the mouse pointer, -1 over empty space.
    void setEntryUnderPointer(int index) { m_tag = index; }
    void removeChosen();

    QListWidget* entryList = nullptr;
    QAction* removeAction = nullptr;
    // Removes a watcher from the table, by connection number.
    std::function<void(int)> removeRequested = [](int) {};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMenu m_entryMenu;
    int m_tag = -1;
};
