/*
 * A band that mirrors the LinkKeeper's text: follow() runs on each changed signal, sets the label,
 * shows Cancel only while the keeper is reconnecting, hides the band when the text is empty, and
 * puts it back on top. An event filter on the parent calls place() on each resize, so the band
 * stays centred near the table's top edge.
 */
#include "linkbar.h"

#include "linkkeeper.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

LinkBar::LinkBar(LinkKeeper& keeper, QWidget* parent)
    : QFrame(parent), m_keeper(keeper), m_text(new QLabel(this)),
      m_cancel(new QPushButton(QStringLiteral("Cancel"), this)) {
    setObjectName(QStringLiteral("linkBar"));
    setAutoFillBackground(true);
    setFrameShape(QFrame::StyledPanel);
    QPalette look = palette();
    look.setColor(QPalette::Window, QColor(0xff, 0xf4, 0xc2));
    look.setColor(QPalette::WindowText, Qt::black);
    setPalette(look);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 4, 6, 4);
    row->addWidget(m_text, 1);
    row->addWidget(m_cancel);
    m_text->setAccessibleName(QStringLiteral("The link to the table"));
    m_cancel->setToolTip(QStringLiteral("Stop trying to reach the table"));
    connect(m_cancel, &QPushButton::clicked, &m_keeper, &LinkKeeper::cancel);
    connect(&m_keeper, &LinkKeeper::changed, this, &LinkBar::follow);
    // Without a parent nothing is filtered, and place() has no table to measure, so the band is
    // never positioned.
    if (parent != nullptr) {
        parent->installEventFilter(this);
    }
    // Runs once at construction, so the band starts hidden while the link is fine.
    follow();
}

void LinkBar::follow() {
    const QString text = m_keeper.text();
    m_text->setText(text);
    m_cancel->setVisible(m_keeper.link() == LinkKeeper::Link::Reconnecting);
    setVisible(!text.isEmpty());
    place();
    // Raised after each change so it stays above board widgets created after it.
    raise();
}

void LinkBar::place() {
    if (QWidget* table = parentWidget()) {
        // The width is the table's less 20 px, capped at 620: a 500 px table gives a 480 px band
        // at x 10; a 1000 px table gives 620 px at x 190.
        const int width = std::min(table->width() - 20, 620);
        resize(width, sizeHint().height());
        move((table->width() - width) / 2, 8);
    }
}

bool LinkBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        place();
    }
    return QFrame::eventFilter(watched, event);
}
