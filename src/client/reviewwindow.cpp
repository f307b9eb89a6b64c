/*
 * Runs the Review Round dialog, which steps through a recorded round from the deal to each trick
 * and can weigh the player's choices on a background thread. setRounds chooses which round to show
 * and calls showRound. showRound fills the deal view and the pass text, then calls stepTo. stepTo
 * clamps the step, calls refreshStep to redraw the trick side, and announces stepSummary. analyse
 * starts a QThread that reviews a copy of the record; a shared atomic flag lets cancelAnalysis
 * stop it, and a run counter makes stale finish signals do nothing. m_review is kept only for the
 * round in m_reviewedRound and is dropped whenever the round or the round list changes.
 */
#include "reviewwindow.h"

#include "announcer.h"
#include "boardfonts.h"
#include "cardnames.h"
#include "reviewviews.h"
#include "spokenname.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

using hearts::kSeats;

// A single place to turn a card number into words, used by every text in the dialog.
QString cardWords(int card) {
    return cardnames::cardName(card);
}

} // namespace

ReviewWindow::ReviewWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("reviewRound"));
    setWindowTitle(QStringLiteral("Review Round"));
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    auto* roundLabel = new QLabel(QStringLiteral("&Round:"), this);
    roundBox = new QComboBox(this);
    roundBox->setAccessibleName(QStringLiteral("Round"));
    roundLabel->setBuddy(roundBox);
    top->addWidget(roundLabel);
    top->addWidget(roundBox);
    top->addStretch();
    replayButton = new QPushButton(QStringLiteral("Re&play This Deal"), this);
    replayButton->setToolTip(
        QStringLiteral("A practice game dealt these four hands: not counted anywhere."));
    top->addWidget(replayButton);
    layout->addLayout(top);

    auto* middle = new QHBoxLayout;
    auto* dealColumn = new QVBoxLayout;
    m_dealView = new ReviewDealView(this);
    dealColumn->addWidget(m_dealView);
    passesLabel = new QLabel(this);
    passesLabel->setWordWrap(true);
    passesLabel->setObjectName(QStringLiteral("reviewPasses"));
    dealColumn->addWidget(passesLabel);
    dealColumn->addStretch();
    middle->addLayout(dealColumn, 3);

    auto* trickColumn = new QVBoxLayout;
    auto* stepRow = new QHBoxLayout;
    m_back = new QToolButton(this);
    m_back->setArrowType(Qt::LeftArrow);
    m_back->setAccessibleName(QStringLiteral("Previous trick"));
    m_forward = new QToolButton(this);
    m_forward->setArrowType(Qt::RightArrow);
    m_forward->setAccessibleName(QStringLiteral("Next trick"));
    stepLabel = new QLabel(this);
    stepLabel->setAlignment(Qt::AlignCenter);
    stepLabel->setFont(boardfonts::bold(12));
    stepRow->addWidget(m_back);
    stepRow->addWidget(stepLabel, 1);
    stepRow->addWidget(m_forward);
    trickColumn->addLayout(stepRow);
    m_trickView = new ReviewTrickView(this);
    trickColumn->addWidget(m_trickView, 0, Qt::AlignHCenter);
    playsList = new QListWidget(this);
    playsList->setAccessibleName(QStringLiteral("The trick's cards"));
    trickColumn->addWidget(playsList);
    auto* why = new QHBoxLayout;
    whyButton = new QPushButton(QStringLiteral("&Why That Card?"), this);
    why->addWidget(whyButton);
    why->addStretch();
    trickColumn->addLayout(why);
    reasonLabel = new QLabel(this);
    reasonLabel->setWordWrap(true);
    reasonLabel->setObjectName(QStringLiteral("reviewReason"));
    reasonLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    trickColumn->addWidget(reasonLabel);
    middle->addLayout(trickColumn, 2);

    // The analysis beside the trick, so that the window fits a laptop's
    // screen with every hand in sight.
    auto* analysisColumn = new QVBoxLayout;
    auto* analysisBar = new QHBoxLayout;
    analyseButton = new QPushButton(QStringLiteral("&Analyse My Play"), this);
    analyseButton->setToolTip(QStringLiteral(
        "The Strong player weighs each of your passes and cards from what your seat knew then."));
    progress = new QProgressBar(this);
    progress->setAccessibleName(QStringLiteral("Analysis progress"));
    // The progress bar and Cancel button are shown only while an analysis runs.
    progress->setVisible(false);
    cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton->setVisible(false);
    analysisBar->addWidget(analyseButton);
    analysisBar->addWidget(progress, 1);
    analysisBar->addWidget(cancelButton);
    analysisBar->addStretch();
    analysisColumn->addLayout(analysisBar);
    analysisList = new QListWidget(this);
    analysisList->setAccessibleName(QStringLiteral("The Strong player's analysis"));
    analysisList->setWordWrap(true);
    analysisList->setResizeMode(QListView::Adjust);
    analysisList->setMinimumWidth(280);
    analysisColumn->addWidget(analysisList, 1);
    lostLabel = new QLabel(this);
    lostLabel->setFont(boardfonts::bold(11));
    lostLabel->setWordWrap(true);
    analysisColumn->addWidget(lostLabel);
    middle->addLayout(analysisColumn, 3);
    layout->addLayout(middle, 1);
    m_announcer = new Announcer(this);

    // activated fires only on user choice, so the setCurrentIndex call in showRound does not
    // trigger this handler again.
    connect(roundBox, &QComboBox::activated, this, [this](int index) { showRound(index); });
    connect(m_back, &QToolButton::clicked, this, [this] { stepTo(m_step - 1); });
    connect(m_forward, &QToolButton::clicked, this, [this] { stepTo(m_step + 1); });
    // Each key gets a QShortcut on the dialog, so the keys step through tricks even when focus is
    // on another widget.
    const auto key = [this](QKeySequence sequence, auto&& action) {
        auto* shortcut = new QShortcut(sequence, this);
        connect(shortcut, &QShortcut::activated, this, action);
    };
    key(QKeySequence(Qt::Key_Right), [this] { stepTo(m_step + 1); });
    key(QKeySequence(Qt::Key_Left), [this] { stepTo(m_step - 1); });
    key(QKeySequence(Qt::Key_PageDown), [this] { stepTo(m_step + 1); });
    key(QKeySequence(Qt::Key_PageUp), [this] { stepTo(m_step - 1); });
    key(QKeySequence(Qt::Key_Home), [this] { stepTo(0); });
    // stepTo clamps, so End works even when there is no round: steps() is 1 and the target is 0.
    key(QKeySequence(Qt::Key_End), [this] { stepTo(steps() - 1); });
    connect(whyButton, &QPushButton::clicked, this, [this] { askWhy(); });
    // Only rows that refreshStep flagged as computer plays (UserRole + 1) enable Why. The taken
    // and totals rows carry no flag, so toBool gives false for them.
    connect(playsList, &QListWidget::currentRowChanged, this, [this] {
        reasonLabel->clear();
        const QListWidgetItem* item = playsList->currentItem();
        whyButton->setEnabled(item != nullptr && item->data(Qt::UserRole + 1).toBool());
    });
    connect(analyseButton, &QPushButton::clicked, this, [this] { analyse(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancelAnalysis(); });
    // Each analysis row stores its step in UserRole (0 for the pass), so activating a row jumps to
    // that trick or to the deal.
    connect(analysisList, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { stepTo(item->data(Qt::UserRole).toInt()); });
    connect(replayButton, &QPushButton::clicked, this, [this] {
        // Replay needs both a shown round and a handler set by the app.
        if (const hearts::RoundRecord* shown = record(); shown != nullptr && onReplay) {
            onReplay(*shown);
        }
    });
    resize(1180, 680);
}

// A running worker is stopped and waited for before it is deleted. Deleting a QThread that is
// still running aborts the program.
ReviewWindow::~ReviewWindow() {
    if (m_worker != nullptr) {
        m_cancel->store(true);
        m_worker->wait();
        delete m_worker;
    }
}

void ReviewWindow::showEvent(QShowEvent* event) {
    // Never larger than the screen it opens on.
    if (const QScreen* shown = screen(); shown != nullptr) {
        // The 16 by 48 pixel margin leaves room for the window frame and title bar.
        const QSize room = shown->availableGeometry().size() - QSize(16, 48);
        if (width() > room.width() || height() > room.height()) {
            resize(std::min(width(), room.width()), std::min(height(), room.height()));
        }
    }
    QDialog::showEvent(event);
}

void ReviewWindow::closeEvent(QCloseEvent* event) {
    // Closing blocks until a running analysis has stopped, so no result arrives for a hidden
    // window.
    cancelAnalysis();
    QDialog::closeEvent(event);
}

void ReviewWindow::setRounds(std::vector<ReviewedRound> rounds, int mySeat) {
    // The round number and title are read before m_rounds is replaced, because before points into
    // the old vector.
    const hearts::RoundRecord* before = record();
    const int beforeNumber = before != nullptr ? before->roundNumber : -1;
    const QString beforeTitle = m_round >= 0 && m_round < static_cast<int>(m_rounds.size())
                                    ? m_rounds[static_cast<std::size_t>(m_round)].title
                                    : QString();
    // Cancelling first means no finish handler later compares its round index against the new
    // list.
    cancelAnalysis();
    m_rounds = std::move(rounds);
    m_mySeat = mySeat;
    roundBox->clear();
    // Without a match the last round is shown. An empty list gives -1, which showRound turns into
    // no round.
    int keep = static_cast<int>(m_rounds.size()) - 1;
    for (std::size_t i = 0; i < m_rounds.size(); ++i) {
        roundBox->addItem(m_rounds[i].title);
        // The title and the round number must both match, so rounds with the same number from
        // different games are told apart.
        if (m_rounds[i].title == beforeTitle && m_rounds[i].record.roundNumber == beforeNumber) {
            keep = static_cast<int>(i);
        }
    }
    // The analysis belonged to the rounds as they were.
    m_review.reset();
    m_reviewedRound = -1;
    // The old index pointed into the old vector, so it is cleared before the new round is shown.
    m_round = -1;
    showRound(keep);
}

// Returns null whenever no valid round is selected. Every caller checks for null before use.
const hearts::RoundRecord* ReviewWindow::record() const {
    return m_round >= 0 && m_round < static_cast<int>(m_rounds.size())
               ? &m_rounds[static_cast<std::size_t>(m_round)].record
               : nullptr;
}

QString ReviewWindow::seatName(int seat) const {
    const hearts::RoundRecord* shown = record();
    if (shown == nullptr || seat < 1 || seat > kSeats) {
        return {};
    }
    const std::string& name = shown->names[static_cast<std::size_t>(seat)];
    // A seat with an empty stored name is shown as "Seat N". A seat outside 1 to kSeats, or no
    // round at all, gives an empty string.
    return name.empty() ? QStringLiteral("Seat %1").arg(seat) : QString::fromStdString(name);
}

void ReviewWindow::showRound(int index) {
    // The analysis is dropped only when the index changes. Showing the same index again keeps
    // m_review but still clears the list below.
    if (index != m_round) {
        cancelAnalysis();
        m_review.reset();
        m_reviewedRound = -1;
    }
    // An index out of range becomes -1, which also clears the combo box's selection.
    m_round = index >= 0 && index < static_cast<int>(m_rounds.size()) ? index : -1;
    roundBox->setCurrentIndex(m_round);
    std::array<QString, 5> names;
    for (int seat = 1; seat <= kSeats; ++seat) {
        names[static_cast<std::size_t>(seat)] = seatName(seat);
    }
    m_dealView->show(record(), m_mySeat, names);
    const hearts::RoundRecord* shown = record();
    QStringList passes;
    if (shown != nullptr && shown->passDirection != 0) {
        for (int seat = 1; seat <= kSeats; ++seat) {
            const std::array<int, 3> cards = hearts::passedCards(*shown, seat);
            // A first card of 0 means this seat passed nothing, so it gets no sentence.
            if (cards[0] == 0) {
                continue;
            }
            passes.append(QStringLiteral("%1 passed %2, %3 and %4 to %5.")
                              .arg(seatName(seat), cardWords(cards[0]), cardWords(cards[1]),
                                   cardWords(cards[2]),
                                   seatName(hearts::passReceiver(seat, shown->passDirection))));
        }
    } else if (shown != nullptr) {
        passes.append(QStringLiteral("No cards were passed in this round."));
    }
    passesLabel->setText(passes.join(QLatin1Char('\n')));
    replayButton->setEnabled(shown != nullptr && onReplay != nullptr);
    // Analysis is offered only for a complete round.
    analyseButton->setEnabled(shown != nullptr && shown->complete());
    analysisList->clear();
    lostLabel->clear();
    // Setting -1 makes stepTo redraw even when the new step equals the old one. A round with plays
    // opens at trick 1, otherwise at the deal.
    m_step = -1;
    stepTo(shown != nullptr && !shown->plays.empty() ? 1 : 0);
}

int ReviewWindow::steps() const {
    const hearts::RoundRecord* shown = record();
    // One step for the deal plus one per trick. A round with 13 tricks has 14 steps, numbered 0 to
    // 13.
    return shown == nullptr ? 1 : 1 + static_cast<int>(hearts::tricksOf(*shown).size());
}

void ReviewWindow::stepTo(int step) {
    // With 14 steps, stepTo(20) goes to 13 and stepTo(-1) goes to 0. Asking for the current step
    // does nothing, so nothing is announced twice.
    const int clamped = std::clamp(step, 0, steps() - 1);
    if (clamped == m_step) {
        return;
    }
    m_step = clamped;
    refreshStep();
    m_announcer->announce(stepSummary());
}

QString ReviewWindow::stepSummary() const {
    const hearts::RoundRecord* shown = record();
    if (shown == nullptr) {
        return QStringLiteral("No round has been played yet.");
    }
    if (m_step == 0) {
        QStringList hands;
        const hearts::Round dealt = hearts::roundAtDeal(*shown);
        for (int seat = 1; seat <= kSeats; ++seat) {
            QStringList cards;
            for (const int card :
                 reviewcards::sortedCards(dealt.hands[static_cast<std::size_t>(seat)].held())) {
                cards.append(cardWords(card));
            }
            hands.append(seatName(seat) + QStringLiteral(" was dealt ") +
                         cards.join(QStringLiteral(", ")) + QStringLiteral("."));
        }
        // The deal summary ends with passesLabel's text, so showRound sets that label before it
        // calls stepTo.
        return QStringLiteral("Round %1, the deal. ").arg(shown->roundNumber) +
               hands.join(QLatin1Char(' ')) + QLatin1Char(' ') + passesLabel->text();
    }
    const std::vector<hearts::ReviewTrick> tricks = hearts::tricksOf(*shown);
    // Step k shows trick k, which is at index k - 1. Step 0 has returned above.
    const hearts::ReviewTrick& trick = tricks[static_cast<std::size_t>(m_step - 1)];
    QStringList plays;
    // The loop stops at four plays or at the end of the record, whichever comes first, so a trick
    // with fewer plays is not read past.
    for (std::size_t i = trick.firstPlay; i < shown->plays.size() && i < trick.firstPlay + kSeats;
         ++i) {
        const auto& play = shown->plays[i];
        plays.append((i == trick.firstPlay ? QStringLiteral("%1 led %2") : QStringLiteral("%1 %2"))
                         .arg(seatName(play.seat), cardWords(play.card)));
    }
    QString text = QStringLiteral("Trick %1 of %2: ").arg(m_step).arg(tricks.size()) +
                   plays.join(QStringLiteral(", ")) + QStringLiteral(".");
    // A taker of 0 means the trick has none, so no points or totals are told.
    if (trick.taker != 0) {
        text +=
            QStringLiteral(" %1 took it, %2 points.").arg(seatName(trick.taker)).arg(trick.points);
        QStringList totals;
        for (int seat = 1; seat <= kSeats; ++seat) {
            totals.append(QStringLiteral("%1 %2")
                              .arg(seatName(seat))
                              .arg(trick.pointsAfter[static_cast<std::size_t>(seat)]));
        }
        text += QStringLiteral(" Points so far: ") + totals.join(QStringLiteral(", ")) +
                QStringLiteral(".");
    }
    // Only the last trick mentions how the round ended. restTakenBy 0 means no points were left;
    // any other value from 0 up names the seat that claimed the rest.
    if (m_step == static_cast<int>(tricks.size()) && shown->restTakenBy >= 0) {
        text += shown->restTakenBy == 0
                    ? QStringLiteral(" No points were left: the round ended here.")
                    : QStringLiteral(" %1 claimed the rest of the round.")
                          .arg(seatName(shown->restTakenBy));
    }
    return text;
}

void ReviewWindow::refreshStep() {
    const hearts::RoundRecord* shown = record();
    std::array<QString, 5> names;
    for (int seat = 1; seat <= kSeats; ++seat) {
        names[static_cast<std::size_t>(seat)] = seatName(seat);
    }
    // The plays list is rebuilt each time. Clearing it also empties the reason label and disables
    // Why until a computer play is selected.
    playsList->clear();
    reasonLabel->clear();
    whyButton->setEnabled(false);
    m_back->setEnabled(m_step > 0);
    m_forward->setEnabled(m_step + 1 < steps());
    if (shown == nullptr || m_step == 0) {
        stepLabel->setText(shown == nullptr ? QString() : QStringLiteral("The deal"));
        // A null trick makes the trick view show only the felt.
        m_trickView->show(nullptr, m_mySeat, names);
        setSpokenDescription(m_trickView, stepSummary());
        selectAnalysisLine();
        return;
    }
    // tricks is local, but the trick view copies the trick it is given.
    const std::vector<hearts::ReviewTrick> tricks = hearts::tricksOf(*shown);
    const hearts::ReviewTrick& trick = tricks[static_cast<std::size_t>(m_step - 1)];
    stepLabel->setText(QStringLiteral("Trick %1 of %2").arg(m_step).arg(tricks.size()));
    m_trickView->show(&trick, m_mySeat, names);
    for (std::size_t i = trick.firstPlay; i < shown->plays.size() && i < trick.firstPlay + kSeats;
         ++i) {
        const auto& play = shown->plays[i];
        const bool computer = shown->computer[static_cast<std::size_t>(play.seat)].has_value();
        auto* item =
            new QListWidgetItem(QStringLiteral("%1: %2%3")
                                    .arg(seatName(play.seat), cardWords(play.card),
                                         computer ? QStringLiteral("  (computer)") : QString()),
                                playsList);
        // UserRole holds the play's index in the record, which askWhy reads. UserRole + 1 marks a
        // computer seat.
        item->setData(Qt::UserRole, static_cast<int>(i));
        item->setData(Qt::UserRole + 1, computer);
    }
    if (trick.taker != 0) {
        auto* taken = new QListWidgetItem(QStringLiteral("%1 took the trick: %2 points.")
                                              .arg(seatName(trick.taker))
                                              .arg(trick.points),
                                          playsList);
        // The summary rows are enabled but cannot be selected, and they carry no computer flag.
        taken->setFlags(Qt::ItemIsEnabled);
        QStringList totals;
        for (int seat = 1; seat <= kSeats; ++seat) {
            totals.append(QStringLiteral("%1 %2")
                              .arg(seatName(seat))
                              .arg(trick.pointsAfter[static_cast<std::size_t>(seat)]));
        }
        auto* sofar = new QListWidgetItem(
            QStringLiteral("Points so far: ") + totals.join(QStringLiteral(", ")), playsList);
        sofar->setFlags(Qt::ItemIsEnabled);
    }
    setSpokenDescription(m_trickView, stepSummary());
    selectAnalysisLine();
}

void ReviewWindow::selectAnalysisLine() {
    // The analysis line of the step (the pass at the deal), when there is one.
    analysisList->setCurrentRow(-1);
    for (int row = 0; row < analysisList->count(); ++row) {
        if (analysisList->item(row)->data(Qt::UserRole).toInt() == m_step) {
            analysisList->setCurrentRow(row);
        }
    }
}

QString ReviewWindow::askWhy() {
    const hearts::RoundRecord* shown = record();
    const QListWidgetItem* item = playsList->currentItem();
    // Returns empty unless a computer's play is selected. The caller gets the text as well as the
    // label and the announcer.
    if (shown == nullptr || item == nullptr || !item->data(Qt::UserRole + 1).toBool()) {
        return {};
    }
    const auto index = static_cast<std::size_t>(item->data(Qt::UserRole).toInt());
    // When whyThatCard gives no reason, the label is cleared and an empty text is announced.
    const std::optional<std::string> why = hearts::whyThatCard(*shown, index);
    const auto& play = shown->plays[index];
    const QString text =
        why ? QStringLiteral("%1, %2: %3")
                  .arg(seatName(play.seat), cardWords(play.card), QString::fromStdString(*why))
            : QString();
    reasonLabel->setText(text);
    m_announcer->announce(text);
    return text;
}

void ReviewWindow::analyse() {
    const hearts::RoundRecord* shown = record();
    // A second analysis is not started while one runs, and an incomplete round is never analysed.
    if (shown == nullptr || analysing() || !shown->complete()) {
        return;
    }
    m_review.reset();
    analysisList->clear();
    lostLabel->clear();
    // The bar's maximum is the number of the seat's decisions. The worker reports how many are
    // done.
    progress->setRange(0, hearts::decisionsOf(*shown, m_mySeat));
    progress->setValue(0);
    progress->setVisible(true);
    cancelButton->setVisible(true);
    analyseButton->setEnabled(false);
    m_cancel = std::make_shared<std::atomic<bool>>(false);
    auto result = std::make_shared<hearts::RoundReview>();
    // The thread works on its own copy, so changing or replacing rounds cannot touch the data it
    // reads.
    const hearts::RoundRecord copy = *shown;
    const int seat = m_mySeat;
    const std::shared_ptr<std::atomic<bool>> cancel = m_cancel;
    QPointer<ReviewWindow> self(this);
    m_worker = QThread::create([copy, seat, cancel, result, self] {
        *result = hearts::reviewRound(copy, seat, cancel.get(), [self](int done, int) {
            // Progress is posted to the main thread, because widgets may be touched only there.
            // The QPointer drops updates that arrive after the window is gone.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, done] {
                    if (self) {
                        self->progress->setValue(done);
                    }
                },
                Qt::QueuedConnection);
        });
    });
    const int reviewed = m_round;
    // Each run gets a new number, so a finish signal from an earlier, cancelled run can be told
    // apart.
    const int run = ++m_analysisRun;
    connect(m_worker, &QThread::finished, this, [this, result, reviewed, run] {
        // A run cancelled meanwhile has been wound up already.
        if (run != m_analysisRun || m_worker == nullptr) {
            return;
        }
        delete std::exchange(m_worker, nullptr);
        // A result is shown only when it finished and the same round is still on screen. Otherwise
        // it is thrown away.
        if (result->finished && reviewed == m_round) {
            m_review = std::make_unique<hearts::RoundReview>(*result);
            m_reviewedRound = reviewed;
            showAnalysis();
        }
        analysisEnded(result->finished && reviewed == m_round);
    });
    m_worker->start(QThread::LowPriority);
}

void ReviewWindow::cancelAnalysis() {
    if (m_worker == nullptr) {
        return;
    }
    // The flag is set before the wait, so the worker's search sees it and returns. The interface
    // is blocked until then.
    m_cancel->store(true);
    // The search between two choices ends within a fraction of a second.
    m_worker->wait();
    delete std::exchange(m_worker, nullptr);
    analysisEnded(false);
}

void ReviewWindow::analysisEnded(bool finished) {
    progress->setVisible(false);
    cancelButton->setVisible(false);
    const hearts::RoundRecord* shown = record();
    // Analyse is enabled again only for a complete round.
    analyseButton->setEnabled(shown != nullptr && shown->complete());
    // A finished run for a round no longer shown also counts as not finished here, so it is
    // reported as cancelled.
    if (!finished) {
        lostLabel->setText(QStringLiteral("The analysis was cancelled."));
    }
    // Emitted for every end, whether the run finished or was cancelled.
    emit analysisFinished();
}

void ReviewWindow::showAnalysis() {
    analysisList->clear();
    if (!m_review) {
        return;
    }
    int costly = 0;
    for (const hearts::ChoiceReview& choice : m_review->choices) {
        QString text;
        if (choice.costly()) {
            ++costly;
            // A costly choice uses the review's own text and is marked with a warning sign.
            text = QStringLiteral("\u26A0 ") + QString::fromStdString(choice.line());
        } else {
            const QString what =
                choice.play < 0 ? QStringLiteral("The pass: %1, %2 and %3")
                                      .arg(cardWords(choice.chosen[0]), cardWords(choice.chosen[1]),
                                           cardWords(choice.chosen[2]))
                                : QStringLiteral("Trick %1: %2")
                                      .arg(choice.trick)
                                      .arg(cardWords(choice.chosen[0]));
            const bool same =
                choice.chosen == choice.strong ||
                (choice.play < 0 && std::is_permutation(choice.chosen.begin(), choice.chosen.end(),
                                                        choice.strong.begin()));
            text = same ? QStringLiteral("%1, about %2 points: the Strong player's choice too.")
                              .arg(what)
                              .arg(choice.chosenPoints, 0, 'f', 1)
                        : QStringLiteral("%1, about %2 points; the Strong player's %3, about %4.")
                              .arg(what)
                              .arg(choice.chosenPoints, 0, 'f', 1)
                              .arg(choice.play < 0 ? QStringLiteral("pass")
                                                   : cardWords(choice.strong[0]))
                              .arg(choice.strongPoints, 0, 'f', 1);
        }
        auto* item = new QListWidgetItem(text, analysisList);
        // The step stored here matches m_step (0 for the pass, the trick number otherwise), which
        // selectAnalysisLine relies on.
        item->setData(Qt::UserRole, choice.play < 0 ? 0 : choice.trick);
        if (choice.costly()) {
            QFont bold = item->font();
            bold.setBold(true);
            item->setFont(bold);
            item->setForeground(QColor(0xB0, 0x20, 0x20));
        }
    }
    // The summary gives the points lost, how many choices were marked, the total number of
    // choices, and the threshold for marking. The same text is also announced.
    const QString lost =
        QStringLiteral("Expected points lost this round: %1 (%2 of your %3 choices marked, each "
                       "costing %4 points or more).")
            .arg(m_review->pointsLost(), 0, 'f', 1)
            .arg(costly)
            .arg(m_review->choices.size())
            .arg(hearts::kCostlyPoints, 0, 'f', 1);
    lostLabel->setText(lost);
    m_announcer->announce(lost);
    selectAnalysisLine();
}
