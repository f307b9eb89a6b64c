/*
 * Builds a dialog that lays out the game's finished rounds, an optional row for the round in play,
 * and a bold total row, with one column per seat. It reads everything from a shared TableState
 * held by reference. The constructor only assembles the table and labels, and refresh fills them.
 * showEvent calls refresh each time the dialog appears, so a sheet already on screen changes only
 * when refresh is called again from outside. Activating a finished round's row emits reviewAsked
 * with the row index, which equals the round's index because finished rounds fill the first rows
 * in order.
 */
#include "scoresheetwindow.h"

#include "tablestate.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

ScoreSheetWindow::ScoreSheetWindow(const TableState& state, QWidget* parent)
    : QDialog(parent), m_state(state) {
    setObjectName(QStringLiteral("scoreSheet"));
    setWindowTitle(QStringLiteral("Score Sheet"));
    auto* layout = new QVBoxLayout(this);
    // Starts with no rows and four columns, one for each of seats 1..4; refresh sets the row count
    // every time it runs.
    m_sheet = new QTableWidget(0, 4, this);
    m_sheet->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_sheet->setSelectionMode(QAbstractItemView::NoSelection);
    m_sheet->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_sheet->setAccessibleName(QStringLiteral("Score sheet"));
    layout->addWidget(m_sheet);
    auto* key = new QLabel(
        QStringLiteral("Points taken in each round. \u263E shot the moon, Q\u2660 took the queen "
                       "of spades. Double-click a round to review it."),
        this);
    key->setWordWrap(true);
    layout->addWidget(key);
    m_rules = new QLabel(this);
    m_rules->setObjectName(QStringLiteral("houseRulesLabel"));
    m_rules->setWordWrap(true);
    layout->addWidget(m_rules);
    m_deals = new QLabel(this);
    m_deals->setObjectName(QStringLiteral("dealsLabel"));
    m_deals->setWordWrap(true);
    m_deals->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_deals);
    connect(m_sheet, &QTableWidget::cellActivated, this, [this](int row, int) {
        // Only rows of finished rounds map to a round index. The in-play row and the total row
        // come after them and are ignored here: with 3 rounds recorded, rows 3 and 4 emit nothing.
        if (row < static_cast<int>(m_state.game().rounds().size())) {
            emit reviewAsked(row);
        }
    });
    // Narrow enough to stand over the chat column of a full-HD window.
    resize(380, 340);
}

void ScoreSheetWindow::showEvent(QShowEvent* event) {
    // The contents are rebuilt before the base handler runs, so the dialog opens on current data.
    refresh();
    QDialog::showEvent(event);
}

void ScoreSheetWindow::refresh() {
    // A standard game gets no rules sentence, and the empty string hides the label below.
    const std::string rules =
        m_state.game().houseRules().standard()
            ? std::string()
            : hearts::houseRulesSentence(m_state.game().houseRules(), m_state.game().safeShown());
    m_rules->setText(QString::fromStdString(rules));
    m_rules->setVisible(!rules.empty());
    // The deals fixed before the game: the digest to compare, then the check.
    const DealCheck& deals = m_state.game().deals();
    QString dealsText;
    // Nothing about the deals is shown without a commitment. The secret and the check's sentence
    // are added only once the verdict is no longer Unchecked.
    if (!deals.commitment().empty()) {
        dealsText = QStringLiteral("Deals fixed before the game began, SHA-256 of their secret: ") +
                    QString::fromStdString(deals.commitment());
        if (deals.verdict() != DealCheck::Verdict::Unchecked) {
            dealsText += QStringLiteral("\nSecret: ") + QString::fromStdString(deals.secret()) +
                         QStringLiteral("\n") + QString::fromStdString(deals.sentence());
        }
    }
    m_deals->setText(dealsText);
    m_deals->setVisible(!dealsText.isEmpty());
    const auto& rounds = m_state.game().rounds();
    QStringList seats;
    for (int seat = 1; seat <= 4; ++seat) {
        seats.append(QString::fromStdString(m_state.people().seatName(seat)));
    }
    m_sheet->setHorizontalHeaderLabels(seats);
    // The round in play, as its points are taken, until its scores come.
    const GameInPlay& game = m_state.game();
    // A round counts as in play when a game runs, the round text is not "0", and the last recorded
    // round is not that same round. With rounds 1..3 recorded, round text "4" adds an italic row,
    // while text "3" does not.
    const bool roundInPlay = game.gameRunning() && game.roundText() != "0" &&
                             (rounds.empty() || rounds.back().round != game.roundText());
    const int extraRows = roundInPlay ? 2 : 1;
    // Rows are the finished rounds, then the optional in-play row, then the total row: 3 rounds
    // with one in play make 5 rows.
    m_sheet->setRowCount(static_cast<int>(rounds.size()) + extraRows);
    QStringList rows;
    for (std::size_t r = 0; r < rounds.size(); ++r) {
        const GameInPlay::RoundRecord& round = rounds[r];
        rows.append(QStringLiteral("Round ") + QString::fromStdString(round.round));
        for (int seat = 1; seat <= 4; ++seat) {
            // points and totals are indexed by seat number 1..4, so index 0 is never read, and the
            // column is seat - 1.
            const auto index = static_cast<std::size_t>(seat);
            QString cell = QString::number(round.points[index]);
            if (round.moon == seat) {
                cell += QStringLiteral(" \u263E");
            }
            if (round.queenTaker == seat) {
                cell += QStringLiteral(" Q\u2660");
            }
            auto* item = new QTableWidgetItem(cell);
            item->setTextAlignment(Qt::AlignCenter);
            // The running total after this round appears only as a tooltip.
            item->setToolTip(QStringLiteral("Total %1").arg(round.totals[index]));
            m_sheet->setItem(static_cast<int>(r), seat - 1, item);
        }
    }
    if (roundInPlay) {
        rows.append(
            QStringLiteral("Round %1 so far").arg(QString::fromStdString(game.roundText())));
        for (int seat = 1; seat <= 4; ++seat) {
            // The in-play row shows the points seen so far and marks the queen's taker, but never
            // the moon.
            QString cell = QString::number(game.seen().points[static_cast<std::size_t>(seat)]);
            if (game.queenTaker() == seat) {
                cell += QStringLiteral(" Q\u2660");
            }
            auto* item = new QTableWidgetItem(cell);
            item->setTextAlignment(Qt::AlignCenter);
            QFont italic = item->font();
            italic.setItalic(true);
            item->setFont(italic);
            m_sheet->setItem(static_cast<int>(rounds.size()), seat - 1, item);
        }
    }
    rows.append(QStringLiteral("Total"));
    // The total row is always last: at index rounds.size() with no round in play, and one further
    // down when there is one.
    const int totalRow = static_cast<int>(rounds.size()) + extraRows - 1;
    for (int seat = 1; seat <= 4; ++seat) {
        // Totals come from each seat's score, not from adding up the rows above.
        auto* item = new QTableWidgetItem(QString::number(m_state.game().seat(seat).score));
        item->setTextAlignment(Qt::AlignCenter);
        QFont bold = item->font();
        bold.setBold(true);
        item->setFont(bold);
        m_sheet->setItem(totalRow, seat - 1, item);
    }
    // Row labels are set once at the end, in the same order the rows were filled.
    m_sheet->setVerticalHeaderLabels(rows);
}
