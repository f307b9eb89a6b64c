/*
 * Builds the dialog where a game's options are chosen: a spin box for the play-to score, a picture
 * label that works as the safe-first-trick switch, a combo box for the computer level, four
 * house-rule check boxes, and a start picture with a Cancel button beside it. The switch keeps its
 * state in m_safe and mirrors it in a "checked" property, which an accessibility factory reads so
 * assistive technology sees a check box. Clicking the start picture or pressing Enter goes through
 * requestStart, which emits startRequested with the score text and m_safe and then hides the
 * window. The getters and setters translate between the widgets and hearts::HouseRules and
 * hearts::Level. Each widget must exist before the setter that touches it runs, which is why the
 * constructor calls setSafeState and setHouseRules only after creating them.
 */
#include "gamestartwindow.h"

#include "cardpictures.h"
#include "picturebutton.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <algorithm>
#include <iterator>

using cardpictures::Picture;

namespace {

// The first trick's switch as assistive technology sees it: a check box,
// checked when the switch is on.
class SwitchAccessible : public QAccessibleWidget {
public:
    // Reports the label with the CheckBox role, so a screen reader announces it as a check box and
    // not as static text.
    explicit SwitchAccessible(QWidget* label) : QAccessibleWidget(label, QAccessible::CheckBox) {}
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        // The state is read from the label's "checked" property that setSafeState writes, so this
        // interface needs no pointer back to the window to stay in step.
        state.checked = widget()->property("checked").toBool();
        return state;
    }
    QStringList actionNames() const override { return {toggleAction()}; }
    // The action sends a synthetic Space key press to the label. sendEvent runs the label's event
    // filters, so the window's eventFilter toggles the switch exactly as it does for a real key
    // press.
    void doAction(const QString& name) override {
        if (name == toggleAction()) {
            QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
            QCoreApplication::sendEvent(widget(), &space);
        }
    }
};

// Qt asks each installed factory for an interface when one is needed. Answering nullptr for every
// other object leaves them with their default interfaces. The match is by object name, so the name
// given to safeImage in the constructor must stay "safeImage".
QAccessibleInterface* switchFactory(const QString& /*className*/, QObject* object) {
    auto* label = qobject_cast<QLabel*>(object);
    if (label != nullptr && label->objectName() == QLatin1String("safeImage")) {
        return new SwitchAccessible(label);
    }
    return nullptr;
}

} // namespace

GameStartWindow::GameStartWindow(QWidget* parent)
    : SideWindow(QStringLiteral("Hearts - Game Start"), parent) {
    // A fixed-size dialog; together with the layout's SetFixedSize below, the window takes the
    // size its contents need and cannot be resized.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    // The table's tiled background.
    useTableBackground();

    auto* layout = new QGridLayout(this);
    auto* heading = new QLabel(QStringLiteral("Game Options"), this);
    QFont headingFont(QStringLiteral("Liberation Sans"));
    headingFont.setPixelSize(18);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    heading->setStyleSheet(QStringLiteral("color: #1B625F"));
    layout->addWidget(heading, 0, 0, 1, 2, Qt::AlignHCenter);

    // The range is said where the score is chosen.
    auto* playToLabel = new QLabel(QStringLiteral("Play to Score (50 to 500):"), this);
    // Row 1 holds the score label in column 0 and the spin box in column 1. The heading above
    // spans both columns.
    layout->addWidget(playToLabel, 1, 0);
    playToBox = new QSpinBox(this);
    playToBox->setToolTip(QStringLiteral("The game ends when a score reaches this: from 50 to "
                                         "500 points, in steps of 10."));
    playToLabel->setToolTip(playToBox->toolTip());
    playToBox->setObjectName(QStringLiteral("playToBox"));
    playToBox->setAccessibleName(QStringLiteral("Play to Score"));
    // Scores run from 50 to 500 in steps of 10 and start at 100. Without wrapping, stepping up at
    // 500 stays at 500, and setPlayTo with a value outside the range is clamped by QSpinBox.
    playToBox->setRange(50, 500);
    playToBox->setSingleStep(10);
    playToBox->setValue(100);
    playToBox->setWrapping(false);
    playToBox->setGroupSeparatorShown(false);
    // The field only shows the selector's position.
    playToBox->findChild<QLineEdit*>()->setReadOnly(true);
    layout->addWidget(playToBox, 1, 1);

    auto* safeLabel = new QLabel(QStringLiteral("Safe 1st Trick"), this);
    const QString hint = QStringLiteral(
        "If checked, no heart or the Queen of Spades can be played on the first trick.");
    safeLabel->setToolTip(hint);
    layout->addWidget(safeLabel, 2, 0);
    safeImage = new QLabel(this);
    // The static local is initialised only once per process, so the factory is installed once
    // however many of these windows are built. Q_UNUSED only silences the unused-variable warning.
    static const bool switchSpoken = [] {
        QAccessible::installFactory(switchFactory);
        return true;
    }();
    Q_UNUSED(switchSpoken);
    safeImage->setObjectName(QStringLiteral("safeImage"));
    safeImage->setToolTip(hint);
    safeImage->setCursor(Qt::PointingHandCursor);
    // Routes the label's mouse presses and key presses to this window's eventFilter, which is what
    // makes a plain label act as a switch.
    safeImage->installEventFilter(this);
    // Space turns the switch; the keyboard focus shows as a ring.
    safeImage->setFocusPolicy(Qt::StrongFocus);
    safeImage->setAccessibleName(safeLabel->text());
    // The transparent 2-pixel border unfocused matches the dashed 2-pixel focus ring, so the label
    // keeps the same size when focus arrives and the fixed-size layout does not jump.
    safeImage->setStyleSheet(QStringLiteral(
        "QLabel { border: 2px solid transparent; } QLabel:focus { border: 2px dashed #0B3D91; }"));
    layout->addWidget(safeImage, 2, 1);
    // Draws the first picture and sets the "checked" property. This has to follow the creation of
    // safeImage, because setSafeState dereferences it.
    setSafeState(0);

    // The ampersand marks P as the mnemonic; with setBuddy below, Alt+P moves focus to the combo
    // box.
    auto* levelLabel = new QLabel(QStringLiteral("Computer &players:"), this);
    levelLabel->setToolTip(
        QStringLiteral("Strong computer players count the cards and search for their best play; "
                       "Expert ones search eight times as long. None of them sees your cards."));
    layout->addWidget(levelLabel, 3, 0);
    computerLevelBox = new QComboBox(this);
    computerLevelBox->setObjectName(QStringLiteral("computerLevelBox"));
    // The order of these entries must match kOfferedLevels, because computerLevel and
    // setComputerLevel map between the two by index.
    computerLevelBox->addItems(
        {QStringLiteral("Classic"), QStringLiteral("Strong"), QStringLiteral("Expert")});
    computerLevelBox->setToolTip(levelLabel->toolTip());
    levelLabel->setBuddy(computerLevelBox);
    layout->addWidget(computerLevelBox, 3, 1);

    auto* rulesLabel = new QLabel(QStringLiteral("House rules:"), this);
    rulesLabel->setToolTip(QStringLiteral("Rules many tables add; everyone at the table is told "
                                          "which are in force when the game starts."));
    layout->addWidget(rulesLabel, 4, 0, 1, 2);
    // The box pointer is taken by reference, so the member passed in (for example
    // jackOfDiamondsBox) is the one that gets the new check box.
    auto addRule = [&](QCheckBox*& box, const char* name, const QString& text, const QString& tip,
                       int row) {
        box = new QCheckBox(text, this);
        box->setObjectName(QLatin1String(name));
        box->setToolTip(tip);
        layout->addWidget(box, row, 0, 1, 2);
    };
    addRule(jackOfDiamondsBox, "jackOfDiamondsBox",
            QStringLiteral("&Jack of diamonds: \u221210 points"),
            QStringLiteral("Whoever takes the jack of diamonds has 10 points taken off."), 5);
    addRule(queenBreaksHeartsBox, "queenBreaksHeartsBox",
            QStringLiteral("&Queen of spades breaks hearts"),
            QStringLiteral("Once the queen of spades is played, hearts may be led."), 6);
    addRule(moonSubtractsBox, "moonSubtractsBox",
            QStringLiteral("&Moon: subtract 26 from the shooter"),
            QStringLiteral("Shooting the moon takes 26 off the shooter's score instead of "
                           "giving 26 to everyone else."),
            7);
    addRule(noPassHandBox, "noPassHandBox", QStringLiteral("Every fourth hand &keeps its cards"),
            QStringLiteral("Unchecked: the passing goes left, right, across and starts again, "
                           "with no hand played without passing."),
            8);
    // Sets the four boxes from a default-constructed HouseRules. This works only because every box
    // was created just above.
    setHouseRules({});

    // The button gets a drawing function instead of a fixed pixmap, so it can ask for the picture
    // at any device pixel ratio.
    auto* start = new PictureButton(
        [](qreal ratio) { return cardpictures::board(Picture::StartButton, ratio); },
        cardpictures::boardSize(Picture::StartButton), this);
    start->setObjectName(QStringLiteral("startButton"));
    start->setAccessibleName(QStringLiteral("Start Game"));
    startButton = start;
    // The picture and the Enter key share requestStart, so both emit the same signal and hide the
    // window.
    connect(start, &QAbstractButton::clicked, this, &GameStartWindow::requestStart);
    cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    // Keeps Cancel from acting as an auto-default button, leaving Return and Enter to
    // keyPressEvent, which starts the game.
    cancelButton->setAutoDefault(false);
    connect(cancelButton, &QPushButton::clicked, this, &QWidget::hide);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(start);
    buttons->addSpacing(12);
    buttons->addWidget(cancelButton);
    buttons->addStretch();
    layout->addLayout(buttons, 9, 0, 1, 2);
    // The window's size follows the layout's size hint and cannot be changed by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    const QMargins margins = layout->contentsMargins();
    // The heading spans both columns, so giving it this minimum width makes the whole window, with
    // the margins added back, at least captionRoom() wide.
    heading->setMinimumWidth(captionRoom() - margins.left() - margins.right());
}

// Only keys that the focused child leaves unhandled travel up to the window, so this sees Enter
// and Esc from any widget that does not consume them itself.
void GameStartWindow::keyPressEvent(QKeyEvent* event) {
    // Enter starts the game from anywhere in the window; Esc is Cancel.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        requestStart();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    SideWindow::keyPressEvent(event);
}

// Builds the rules freshly from the four boxes each time it is called, so they always match what
// is ticked at that moment.
hearts::HouseRules GameStartWindow::houseRules() const {
    hearts::HouseRules rules;
    rules.jackOfDiamonds = jackOfDiamondsBox->isChecked();
    rules.queenBreaksHearts = queenBreaksHeartsBox->isChecked();
    rules.moonSubtracts = moonSubtractsBox->isChecked();
    rules.noPassHand = noPassHandBox->isChecked();
    return rules;
}

void GameStartWindow::setHouseRules(const hearts::HouseRules& rules) {
    jackOfDiamondsBox->setChecked(rules.jackOfDiamonds);
    queenBreaksHeartsBox->setChecked(rules.queenBreaksHearts);
    moonSubtractsBox->setChecked(rules.moonSubtracts);
    noPassHandBox->setChecked(rules.noPassHand);
}

namespace {

// The level box's entries, in order.
constexpr hearts::Level kOfferedLevels[] = {hearts::Level::Classic, hearts::Level::Strong,
                                            hearts::Level::Expert};

} // namespace

// An index of -1 (an empty box) or one outside the table falls back to Classic. For example, index
// 2 gives Expert.
hearts::Level GameStartWindow::computerLevel() const {
    const int at = computerLevelBox->currentIndex();
    return at >= 0 && at < static_cast<int>(std::size(kOfferedLevels))
               ? kOfferedLevels[static_cast<std::size_t>(at)]
               : hearts::Level::Classic;
}

// The pointer difference gives the entry's index; Expert is found at 2. A level that is not in
// kOfferedLevels selects index 0, Classic.
void GameStartWindow::setComputerLevel(hearts::Level level) {
    const auto* found = std::find(std::begin(kOfferedLevels), std::end(kOfferedLevels), level);
    computerLevelBox->setCurrentIndex(
        found == std::end(kOfferedLevels) ? 0 : static_cast<int>(found - kOfferedLevels));
}

// Any value other than 1 is drawn as off and reported unchecked, but m_safe keeps it as given; the
// next toggle then sets it to 0. The state-change event tells assistive technology that the
// checked state changed, and it reads the new value back through SwitchAccessible::state. The
// picture is drawn at the window's device pixel ratio so it stays sharp on high-density screens.
void GameStartWindow::setSafeState(int state) {
    m_safe = state;
    safeImage->setProperty("checked", state == 1);
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(safeImage, changed);
    QAccessible::updateAccessibility(&event);
    safeImage->setPixmap(cardpictures::board(state == 1 ? Picture::SwitchOn : Picture::SwitchOff,
                                             devicePixelRatioF()));
}

// A press of any mouse button, or Space, on the switch label flips it between 0 and 1. Returning
// true consumes the event so the label does nothing more with it. Every other event, and every
// other watched object, goes on to SideWindow.
bool GameStartWindow::eventFilter(QObject* watched, QEvent* event) {
    const bool space =
        event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space;
    if (watched == safeImage && (event->type() == QEvent::MouseButtonPress || space)) {
        setSafeState(m_safe == 0 ? 1 : 0);
        return true;
    }
    return SideWindow::eventFilter(watched, event);
}

// The score travels as the spin box's value in text, for example "150", together with the switch
// state, 0 or 1. The window hides only after the signal's receivers have run.
void GameStartWindow::requestStart() {
    emit startRequested(playToText(), m_safe);
    hide();
}
