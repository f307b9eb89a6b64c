#pragma once

#include "roundreview.h"

#include <QDialog>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class Announcer;
class QComboBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QThread;
class QToolButton;
class ReviewDealView;
class ReviewTrickView;

// Game > "Review Round...": a round looked back at with every card shown.
// Step 0 is the deal (the four hands as dealt and the passes), steps 1 to
// 13 the tricks: who led, each card, who took it and its points, each
// seat's points so far; stepped with the arrow keys or the buttons. The
// player's own choices can be weighed by the Strong player in the
// background (Analyse My Play), a computer's card asked about (Why That
// Card?), and the deal played again (Replay This Deal).
class ReviewWindow : public QDialog {
    Q_OBJECT
public:
    struct ReviewedRound {
        QString title; // "Round 3", "Last game, round 2"
        hearts::RoundRecord record;
    };

    ReviewWindow(QWidget* parent);
    ~ReviewWindow() override;

    // The rounds that may be reviewed and the player's seat; the round shown
    // stays when it is still among them, else the last is shown.
    void setRounds(std::vector<ReviewedRound> rounds, int mySeat);
    void showRound(int index);
    int roundShown() const { return m_round; }
    // 0: the deal; 1..: the tricks.
    void stepTo(int step);
    int step() const { return m_step; }
    int steps() const;
    const hearts::RoundRecord* record() const;
    // What the step shows, in words (also what a screen reader is told).
    QString stepSummary() const;

    // The analysis of the player's choices in this round.
    void analyse();
    void cancelAnalysis();
    bool analysing() const { return m_worker != nullptr; }
    const hearts::RoundReview* review() const { return m_review.get(); }

    // Why the computer played the card selected in the trick's list.
    QString askWhy();

    // Replay This Deal: the app starts the practice game.
    std::function<void(const hearts::RoundRecord&)> onReplay;

    QComboBox* roundBox = nullptr;
    QListWidget* playsList = nullptr;
    QPushButton* whyButton = nullptr;
    QLabel* reasonLabel = nullptr;
    QPushButton* analyseButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QProgressBar* progress = nullptr;
    QListWidget* analysisList = nullptr;
    QLabel* lostLabel = nullptr;
    QPushButton* replayButton = nullptr;
    QLabel* passesLabel = nullptr;
    QLabel* stepLabel = nullptr;

signals:
    void analysisFinished();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void refreshStep();
    void showAnalysis();
    void selectAnalysisLine();
    // The run is over: finished (its marks shown) or cancelled.
    void analysisEnded(bool finished);
    QString seatName(int seat) const;

    std::vector<ReviewedRound> m_rounds;
    int m_mySeat = 1;
    int m_round = -1;
    int m_step = 0;
    ReviewDealView* m_dealView = nullptr;
    ReviewTrickView* m_trickView = nullptr;
    QToolButton* m_back = nullptr;
    QToolButton* m_forward = nullptr;
    Announcer* m_announcer = nullptr;
    QThread* m_worker = nullptr;
    int m_analysisRun = 0;
    std::shared_ptr<std::atomic<bool>> m_cancel;
    std::unique_ptr<hearts::RoundReview> m_review;
    int m_reviewedRound = -1;
};
