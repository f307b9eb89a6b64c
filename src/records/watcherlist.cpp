/*
 * An always-on-top window that lists the watchers and lets the host right-click one to remove it.
 * The list's viewport sends its mouse moves and context-menu requests through eventFilter, which
 * records the row under the pointer in m_tag. removeChosen later reads that row's text, takes the
 * number before its first colon and hands it to removeRequested. setWatchers replaces the whole
 * list, so a row recorded earlier may then name a different entry or none.
 */
#include "watcherlist.h"

#include "cardpictures.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

WatcherList::WatcherList(QWidget* parent)
    : SideWindow(QStringLiteral("Hearts - Watchers"), parent) {
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    useTableBackground();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Watchers"), this));
    entryList = new QListWidget(this);
    entryList->setObjectName(QStringLiteral("entryList"));
    entryList->setAccessibleName(QStringLiteral("Watchers"));
    entryList->setMouseTracking(true);
    // The filter sits on the viewport rather than the list, because a scroll area's mouse and
    // context-menu events arrive at its viewport.
    entryList->viewport()->installEventFilter(this);
    layout->addWidget(entryList);
    auto* done = new QPushButton(QStringLiteral("Done"), this);
    connect(done, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(done);
    removeAction = m_entryMenu.addAction(QStringLiteral("Remove From Game"));
    // The action starts disabled, so the menu shows it greyed until it is enabled.
    removeAction->setEnabled(false);
    connect(removeAction, &QAction::triggered, this, &WatcherList::removeChosen);
}

void WatcherList::setWatchers(const QStringList& entries) {
    entryList->clear();
    entryList->addItems(entries);
}

bool WatcherList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == entryList->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            const auto* move = static_cast<QMouseEvent*>(event);
            const QListWidgetItem* item = entryList->itemAt(move->position().toPoint());
            m_tag = item != nullptr ? entryList->row(item) : -1;
        } else if (event->type() == QEvent::ContextMenu) {
            const auto* menu = static_cast<QContextMenuEvent*>(event);
            const QListWidgetItem* item = entryList->itemAt(menu->pos());
            m_tag = item != nullptr ? entryList->row(item) : -1;
            // Returning true after the popup keeps the list from handling the same context-menu
            // event itself.
            m_entryMenu.popup(menu->globalPos());
            return true;
        }
    }
    return SideWindow::eventFilter(watched, event);
}

void WatcherList::removeChosen() {
    // m_tag is -1 over empty space, and it can be out of date after setWatchers shrinks the list,
    // so it is checked against the current count.
    if (m_tag < 0 || m_tag >= entryList->count()) {
        return;
    }
    const QString entry = entryList->item(m_tag)->text();
    bool ok = false;
    // An entry "3: name" gives 3. With no colon, indexOf gives -1 and left(-1) returns the whole
    // text, which converts only if it is all digits.
    const int number = entry.left(entry.indexOf(QLatin1Char(':'))).toInt(&ok);
    if (ok) {
        removeRequested(number);
    }
}
