/*
 * Lays out and paints the main window's client area. layoutParts splits the width between the chat
 * column and the board and picks the board's scale. It runs on setParts, each resize and each chat
 * toggle, and does nothing until setParts has given both parts. While the chat is folded, a tab
 * stands at the top right and counts the lines that arrive. paintEvent fills the felt gradient or
 * the classic tile, and reports the first paint once.
 */
#include "tablearea.h"

#include "board.h"
#include "cardpictures.h"
#include "spokenname.h"

#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

TableArea::TableArea(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tableArea"));
    setMinimumSize(kClientWidth, kClientHeight);
    m_tab = new QToolButton(this);
    m_tab->setObjectName(QStringLiteral("chatTab"));
    m_tab->setAccessibleName(QStringLiteral("Show the chat"));
    m_tab->setToolTip(QStringLiteral("Show the chat (F6)"));
    // With no focus, clicking the tab leaves the keyboard focus where it was.
    m_tab->setFocusPolicy(Qt::NoFocus);
    m_tab->setStyleSheet(
        QStringLiteral("QToolButton { background: #1B625F; color: white; font-weight: bold;"
                       " border: none; border-radius: 6px; padding: 6px 10px; }"
                       "QToolButton:hover { background: #124845; }"));
    connect(m_tab, &QToolButton::clicked, this, &TableArea::chatTabClicked);
    // Gives the tab its text and size before the first layout places it.
    showUnread();
}

void TableArea::setParts(Board* board, QWidget* chat) {
    m_board = board;
    m_chat = chat;
    layoutParts();
}

void TableArea::setChatShown(bool shown) {
    m_chatShown = shown;
    if (shown) {
        m_unread = 0;
        showUnread();
    }
    layoutParts();
}

void TableArea::chatLineArrived() {
    if (!m_chatShown) {
        ++m_unread;
        showUnread();
    }
}

void TableArea::showUnread() {
    m_tab->setText(m_unread == 0 ? QStringLiteral("Chat")
                                 : QStringLiteral("Chat  \u25CF %1").arg(m_unread));
    setSpokenDescription(
        m_tab, m_unread == 0
                   ? QString()
                   : QStringLiteral("%1 new line%2").arg(m_unread).arg(m_unread == 1 ? "" : "s"));
    m_tab->adjustSize();
    if (!m_chatShown) {
        // A longer count widens the tab, so it is placed again from the right edge, 8 px in, to
        // keep that edge fixed.
        m_tab->move(width() - m_tab->width() - 8, 8);
    }
}

void TableArea::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutParts();
}

void TableArea::layoutParts() {
    if (m_board == nullptr || m_chat == nullptr) {
        return;
    }
    // Example: a 1200 px wide area gives lround(1200 * 0.21) = 252, raised to 280; a 2400 px one
    // gives 504, lowered to 420. A folded chat takes no width.
    const int chatWidth = m_chatShown
                              ? std::clamp(static_cast<int>(std::lround(width() * kChatShare)),
                                           kChatMinWidth, kChatMaxWidth)
                              : 0;
    // The table fills the height, or the width left when that runs out
    // first, and takes all the width it is given.
    const int tableWidth = width() - chatWidth;
    // The smaller of the width and height ratios, each after a 2 px margin on both sides, keeps
    // the whole table inside. Below 0.5 the table is not shrunk further.
    m_scale = std::min(static_cast<qreal>(tableWidth - 4) / boardlayout::kTableWidth,
                       static_cast<qreal>(height() - 4) / boardlayout::kHeight);
    m_scale = std::max(m_scale, 0.5);
    // When the height sets the scale, the spare width becomes extra logical width for the board
    // rather than a larger scale.
    const int logicalWidth = static_cast<int>(std::floor((tableWidth - 4) / m_scale));
    m_board->move(2, 2);
    m_board->setScale(m_scale, logicalWidth);
    m_chat->setVisible(m_chatShown);
    m_tab->setVisible(!m_chatShown);
    if (m_chatShown) {
        // The chat starts where the table's width ends and keeps 8 px clear at the right, top and
        // bottom.
        m_chat->setGeometry(QRect(tableWidth, 8, chatWidth - 8, height() - 16));
    } else {
        m_tab->raise();
        m_tab->move(width() - m_tab->width() - 8, 8);
    }
    update();
}

void TableArea::setTheme(const TableTheme& theme) {
    m_theme = theme;
    update();
}

void TableArea::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (m_theme.felt()) {
        // Lit over the trick, darker towards the top and the bottom: a
        // gradient down the window, whose lines the painter fills whole
        // (a round light costs several times as much on every repaint).
        const QRect table = m_board != nullptr ? m_board->geometry() : rect();
        QLinearGradient light(0, 0, 0, height());
        // The bright stop sits 42% down the board, as a fraction of the window. Example: board top
        // 2 and height 600 in a 604 px window give (2 + 252) / 604 ≈ 0.42. The max guards a zero
        // height, and the clamp keeps the stop off both ends.
        const qreal middle = (table.top() + table.height() * 0.42) / std::max(1, height());
        light.setColorAt(0, m_theme.feltEdge);
        light.setColorAt(std::clamp(middle, 0.1, 0.9), m_theme.feltMiddle);
        light.setColorAt(1, m_theme.feltEdge);
        painter.fillRect(event->rect(), light);
    } else {
        // The tile is drawn in scaled units so its pattern grows with the table. The pixmap is
        // asked at the scale times the device pixel ratio so it stays sharp.
        painter.scale(m_scale, m_scale);
        painter.drawTiledPixmap(
            QRectF(0, 0, width() / m_scale, height() / m_scale),
            cardpictures::board(cardpictures::Picture::Tile, m_scale * devicePixelRatioF()));
    }
    // firstPainted is emitted only on this widget's first paint.
    if (!m_painted) {
        m_painted = true;
        emit firstPainted();
    }
}
