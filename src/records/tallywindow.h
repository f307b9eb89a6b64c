#pragma once

#include "sidewindow.h"
#include "tallytable.h"

#include <QLabel>
#include <QListWidget>

#include <array>
#include <functional>

// The tally of wins: the user's totals and, for each followed opponent, the
// games played together and who won, in total and in this run. Read from
// the compressed tally file at start, written back at the end.
class TallyWindow : public SideWindow {
    Q_OBJECT
public:
    explicit TallyWindow(QWidget* parent = nullptr);

    // The tally file: read now; written by save().
    void loadFile(const QString& path);
    // Writes the tally file; on failure the old file stays and `error`
    // says why.
    bool save(QString* error = nullptr);
    QString filePath() const { return m_path; }

    // The other seated players now at the table ("Players In Current Game").
    void loadOpponents(const QStringList& players);
    void addGame(const QString& winner);
    const TallyTable& table() const { return m_table; }

    // Asks a Yes/No question; the window's own box unless replaced (tests).
    std::function<bool(const QString&)> confirm;
    // Tells the user something once.
    std::function<void(const QString&)> message;

    std::array<QLabel*, 5> myLabels{};     // [1..4]
    std::array<QLabel*, 9> columnLabels{}; // [1..8]
    QLabel* opponentNameLabel = nullptr;
    QLabel* opponentHeadingLabel = nullptr;
    QListWidget* tallyList = nullptr;
    QListWidget* followList = nullptr;

    void resetTally();

private:
    void showTally();
    void showOpponent(int row);
    void followToggled(QListWidgetItem* item);
    void tallyRowToggled(QListWidgetItem* item);
    void refreshSelected();

    TallyTable m_table;
    QString m_path;
};
