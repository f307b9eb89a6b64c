/*
 * Shows the player's record on two tabs. The first has a table of totals by level and rules and a
 * chart of points per hand; the second shows the current game's scores round by round as a table
 * and as a line per seat. refresh rebuilds the first tab from m_records and runs after every load,
 * add and reset; refreshGame rebuilds the second from m_game, which setGameSoFar sets. Both
 * recreate their series on each call and then call fitAxes, which must come after the series are
 * added because it makes the axes from them.
 */
#include "statisticswindow.h"

#include "savefile.h"

#include <QChart>
#include <QChartView>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QMessageBox>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

namespace {

// QChartView takes ownership of the chart, so refresh and refreshGame only swap series on it.
QChartView* chartView(const QString& title) {
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->legend()->setAlignment(Qt::AlignBottom);
    auto* view = new QChartView(chart);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(360, 260);
    return view;
}

// Both axes fitted to the points, with a little room; the horizontal one
// counts whole games or rounds from xMin.
void fitAxes(QChart* chart, int xMin, int xMax, double yMin, double yMax, const QString& xTitle,
             const QString& yTitle) {
    chart->createDefaultAxes();
    const auto horizontal = chart->axes(Qt::Horizontal);
    const auto vertical = chart->axes(Qt::Vertical);
    if (!horizontal.isEmpty()) {
        auto* axis = static_cast<QValueAxis*>(horizontal.front());
        // last is at least xMin + 1 so the range never collapses: an empty game (xMin 0, xMax 0)
        // shows rounds 0 to 1.
        const int last = std::max(xMin + 1, xMax);
        axis->setRange(xMin, last);
        axis->setTickType(QValueAxis::TicksDynamic);
        axis->setTickAnchor(xMin);
        // Gives about ten ticks at most: 25 games charted from 1 give a span of 24, an interval of
        // (24 + 9) / 10 = 3 and ticks at 1, 4, ..., 25.
        axis->setTickInterval(std::max(1, (last - xMin + 9) / 10));
        axis->setLabelFormat(QStringLiteral("%d"));
        axis->setTitleText(xTitle);
    }
    if (!vertical.isEmpty()) {
        auto* axis = static_cast<QValueAxis*>(vertical.front());
        // The room is a tenth of the span but at least 1, and the lower end never rises above 0:
        // scores from 5 to 10 give a range of 0 to 11 before applyNiceNumbers rounds it.
        const double room = std::max(1.0, (yMax - yMin) * 0.1);
        axis->setRange(std::min(0.0, yMin - room), yMax + room);
        axis->applyNiceNumbers();
        axis->setTitleText(yTitle);
    }
}

QTableWidgetItem* cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    // Having only the enabled flag means the cell can be neither selected nor edited.
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

} // namespace

StatisticsWindow::StatisticsWindow(QWidget* parent)
    : SideWindow(QStringLiteral("Statistics"), parent) {
    setObjectName(QStringLiteral("statisticsWindow"));
    // The question and the file dialog sit behind these members, so resetRecords and the export
    // button ask through whatever is stored in them.
    confirm = [this](const QString& question) {
        return QMessageBox::question(this, QStringLiteral("Hearts"), question,
                                     QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No) == QMessageBox::Yes;
    };
    exportPath = [this] {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Export Statistics"),
                                            QStringLiteral("hearts-games.csv"),
                                            QStringLiteral("CSV files (*.csv)"));
    };

    tabs = new QTabWidget(this);
    auto* record = new QWidget;
    auto* recordLayout = new QVBoxLayout(record);
    totalsTable = new QTableWidget(0, 12);
    totalsTable->setObjectName(QStringLiteral("totalsTable"));
    totalsTable->setHorizontalHeaderLabels(
        {QStringLiteral("Level"), QStringLiteral("Rules"), QStringLiteral("Games"),
         QStringLiteral("Won"), QStringLiteral("Win rate"), QStringLiteral("Average place"),
         QStringLiteral("Points per hand"), QStringLiteral("Moons shot"),
         QStringLiteral("Moons against"), QStringLiteral("Queens taken"),
         QStringLiteral("Best / worst"), QStringLiteral("With undo")});
    totalsTable->verticalHeader()->hide();
    totalsTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    totalsTable->setAccessibleName(QStringLiteral("Your games by level and rules"));
    handsChart = chartView(QStringLiteral("Your points per hand, game by game"));
    handsChart->setAccessibleName(QStringLiteral("Chart of your points per hand"));
    recordLayout->addWidget(totalsTable, 1);
    recordLayout->addWidget(handsChart, 2);
    tabs->addTab(record, QStringLiteral("Your Record"));

    auto* game = new QWidget;
    auto* gameLayout = new QHBoxLayout(game);
    // Column 0 is the round number and columns 1 to kSeats are the seats, matching the 1-based
    // seat indices used in refreshGame.
    roundsTable = new QTableWidget(0, GameRecord::kSeats + 1);
    roundsTable->setObjectName(QStringLiteral("roundsTable"));
    roundsTable->verticalHeader()->hide();
    roundsTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    roundsTable->setAccessibleName(QStringLiteral("Scores of this game round by round"));
    gameChart = chartView(QStringLiteral("This game's scores, round by round"));
    gameChart->setAccessibleName(QStringLiteral("Chart of this game's scores"));
    gameLayout->addWidget(roundsTable, 2);
    gameLayout->addWidget(gameChart, 3);
    tabs->addTab(game, QStringLiteral("This Game"));

    exportButton = new QPushButton(QStringLiteral("&Export CSV…"));
    resetButton = new QPushButton(QStringLiteral("&Reset…"));
    auto* close = new QPushButton(QStringLiteral("Close"));
    connect(exportButton, &QPushButton::clicked, this, [this] {
        const QString path = exportPath();
        // An empty path means the dialog was cancelled, so nothing is written and no message is
        // shown.
        if (!path.isEmpty()) {
            QMessageBox::information(this, QStringLiteral("Hearts"), exportTo(path));
        }
    });
    connect(resetButton, &QPushButton::clicked, this, &StatisticsWindow::resetRecords);
    connect(close, &QPushButton::clicked, this, &QDialog::hide);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(exportButton);
    buttons->addWidget(resetButton);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addLayout(buttons);
    resize(1060, 640);
    // Both tabs are filled here so they show empty tables and axes before any records are loaded.
    refresh();
    refreshGame();
}

QString StatisticsWindow::loadFile(const QString& path) {
    const QString problem = m_records.load(path);
    // Refreshed even when loading reports a problem, so the table shows whatever m_records now
    // holds.
    refresh();
    return problem;
}

bool StatisticsWindow::addGame(const GameRecord& game, QString* error) {
    const bool saved = m_records.add(game, error);
    refresh();
    return saved;
}

QString StatisticsWindow::exportTo(const QString& path) {
    QString error;
    // The CSV goes through SaveFile, so a failed export leaves any existing file at path
    // unchanged, and the message names the reason.
    if (!SaveFile::save(path, m_records.csv().toUtf8(), &error)) {
        return QStringLiteral("The statistics could not be exported: %1").arg(error);
    }
    return QStringLiteral("%1 games were exported to %2.").arg(m_records.games().size()).arg(path);
}

void StatisticsWindow::resetRecords() {
    // With the default confirm, No is the default button, so pressing Enter alone never clears the
    // records.
    if (!confirm(QStringLiteral("Reset your statistics? Every game recorded so far is forgotten "
                                "(the tally of wins stays)."))) {
        return;
    }
    QString error;
    if (!m_records.reset(&error)) {
        QMessageBox::warning(this, QStringLiteral("Hearts"),
                             QStringLiteral("The statistics could not be reset: %1").arg(error));
    }
    // Also runs when the reset fails, so the window shows m_records as it now stands.
    refresh();
}

void StatisticsWindow::refresh() {
    const std::vector<RecordTotals> rows = m_records.totals();
    totalsTable->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const RecordTotals& row = rows[static_cast<std::size_t>(r)];
        // One text per column, in the order of the twelve headers; the win rate shows as a whole
        // percentage, so 0.4 becomes "40 %".
        const QStringList texts{row.level,
                                row.rules,
                                QString::number(row.games),
                                QString::number(row.won),
                                QStringLiteral("%1 %").arg(row.winRate() * 100, 0, 'f', 0),
                                QString::number(row.averagePlace, 'f', 2),
                                QString::number(row.pointsPerHand, 'f', 2),
                                QString::number(row.moonsShot),
                                QString::number(row.moonsAgainst),
                                QString::number(row.queens),
                                QStringLiteral("%1 / %2").arg(row.best).arg(row.worst),
                                QString::number(row.undoGames)};
        for (int c = 0; c < texts.size(); ++c) {
            totalsTable->setItem(r, c, cell(texts[c]));
        }
    }
    // Reset is offered only when there are games to forget.
    resetButton->setEnabled(!m_records.games().empty());

    QChart* chart = handsChart->chart();
    chart->removeAllSeries();
    const std::vector<GameRecord>& games = m_records.games();
    // Only the last kGamesCharted games are drawn, numbered from 1 at the oldest one shown; with
    // fewer games, first is 0 and all of them are drawn.
    const std::size_t first = games.size() > kGamesCharted ? games.size() - kGamesCharted : 0;
    auto* perHand = new QLineSeries;
    perHand->setName(QStringLiteral("Points per hand"));
    // A single game is a point, not a line.
    perHand->setPointsVisible(true);
    auto* average = new QLineSeries;
    average->setName(QStringLiteral("Average of %1 games").arg(kAverageOver));
    // Starting at 0 and 1 keeps 0 on the vertical axis and gives the axis some height when there
    // are no games.
    double low = 0;
    double high = 1;
    for (std::size_t i = first; i < games.size(); ++i) {
        const double x = static_cast<double>(i - first + 1);
        const double y = games[i].pointsPerHand();
        perHand->append(x, y);
        double sum = 0;
        // The average covers up to kAverageOver games ending at game i and reaches back before
        // first when it can, so the first point drawn already averages earlier games; at i = 2
        // with kAverageOver above 3, it averages games 0 to 2.
        const std::size_t from = i + 1 >= kAverageOver ? i + 1 - kAverageOver : 0;
        for (std::size_t k = from; k <= i; ++k) {
            sum += games[k].pointsPerHand();
        }
        average->append(x, sum / static_cast<double>(i - from + 1));
        low = std::min(low, y);
        high = std::max(high, y);
    }
    chart->addSeries(perHand);
    chart->addSeries(average);
    // With no games the horizontal span is 0, and fitAxes widens it to run from 1 to 2.
    fitAxes(chart, 1, static_cast<int>(games.size() - first), low, high, QStringLiteral("Game"),
            QStringLiteral("Points per hand"));
}

void StatisticsWindow::setGameSoFar(const GameSoFar& game) {
    m_game = game;
    refreshGame();
}

void StatisticsWindow::refreshGame() {
    QStringList header{QStringLiteral("Round")};
    for (int seat = 1; seat <= GameRecord::kSeats; ++seat) {
        // names and scores are indexed by seat from 1; index 0 is not read here.
        const QString& name = m_game.names[static_cast<std::size_t>(seat)];
        header << (name.isEmpty() ? QStringLiteral("Seat %1").arg(seat) : name);
    }
    roundsTable->setHorizontalHeaderLabels(header);
    roundsTable->setRowCount(static_cast<int>(m_game.scores.size()));
    QChart* chart = gameChart->chart();
    chart->removeAllSeries();
    // Slot 0 stays null; the lines are kept by seat so the round loop can append to each one.
    std::array<QLineSeries*, GameRecord::kSeats + 1> lines{};
    double low = 0;
    double high = 1;
    for (int seat = 1; seat <= GameRecord::kSeats; ++seat) {
        auto* line = new QLineSeries;
        line->setName(header[seat]);
        line->setPointsVisible(true);
        // Every line starts at round 0 with a score of 0, so the first round is drawn as a segment
        // and a game with no rounds still shows one point per seat.
        line->append(0, 0);
        lines[static_cast<std::size_t>(seat)] = line;
    }
    for (int r = 0; r < static_cast<int>(m_game.scores.size()); ++r) {
        const auto& scores = m_game.scores[static_cast<std::size_t>(r)];
        roundsTable->setItem(r, 0, cell(QString::number(r + 1)));
        for (int seat = 1; seat <= GameRecord::kSeats; ++seat) {
            const int score = scores[static_cast<std::size_t>(seat)];
            roundsTable->setItem(r, seat, cell(QString::number(score)));
            lines[static_cast<std::size_t>(seat)]->append(r + 1, score);
            low = std::min<double>(low, score);
            high = std::max<double>(high, score);
        }
    }
    for (int seat = 1; seat <= GameRecord::kSeats; ++seat) {
        chart->addSeries(lines[static_cast<std::size_t>(seat)]);
    }
    // Rounds are counted from 0 here so that each line's starting point at round 0 lies inside the
    // range.
    fitAxes(chart, 0, static_cast<int>(m_game.scores.size()), low, high, QStringLiteral("Round"),
            QStringLiteral("Score"));
}
