/*
 * Builds the Options menu's items and keeps them in step with the parts they steer: the sounds
 * flags, the table's game state, the chat panel and the card pictures. Each item's handler writes
 * the new value into its part and then emits changed, so the window can call fill and save. The
 * apply method runs the other way at start, setting parts and check marks from a Settings value.
 * The chat's text size and the turn sound each pass through one private setter. That setter
 * updates the part and the check marks, and for the size also the submenu title.
 */
#include "optionsmenu.h"

#include "carddeckdialog.h"
#include "cardpictures.h"
#include "chatpanel.h"
#include "clienttable.h"
#include "hostcontrols.h"
#include "settings.h"
#include "sounds.h"
#include "tablearea.h"

#include <QActionGroup>
#include <QApplication>
#include <QColorDialog>
#include <QScreen>

#include <cmath>

namespace {
// The sizes offered in Text Size, in points; textSizeItems holds one item per entry in the same
// order, so index i of both belongs together.
constexpr std::array<int, 4> kTextSizes = {8, 10, 12, 14};
}

// The parts are held by reference in m_parts, so each of them has to outlive this object; window
// parents it and the dialogs it opens.
OptionsMenu::OptionsMenu(QMenu* options, Parts parts, QWidget* window)
    : QObject(window), m_parts(parts), m_window(window) {
    // A player's preferences first, grouped; a host's limits apart at the end.
    QMenu* sounds = options->addMenu(QStringLiteral("&Sounds"));
    playSoundsAction = sounds->addAction(QStringLiteral("Play &Sounds"));
    playSoundsAction->setCheckable(true);
    // Checked at start; apply later sets both this mark and the sounds flag from the file.
    playSoundsAction->setChecked(true);
    connect(playSoundsAction, &QAction::triggered, this, [this](bool on) {
        m_parts.sounds.playSounds = on;
        emit changed();
    });
    chatterSoundsAction = sounds->addAction(QStringLiteral("Play &Chatter Sounds"));
    chatterSoundsAction->setCheckable(true);
    connect(chatterSoundsAction, &QAction::triggered, this, [this](bool on) {
        m_parts.sounds.chatterSounds = on;
        emit changed();
    });

    ClientTable& table = m_parts.table;
    QMenu* speed = options->addMenu(QStringLiteral("&Bot Speed"));
    m_paceMenu = options->addMenu(QStringLiteral("&Pace of a Solo Game"));
    // The three speed items belong to the table; here they are only placed in the submenu and
    // hooked to changed.
    speed->addActions({table.slowAction, table.normalAction, table.fastAction});
    for (QAction* item : {table.slowAction, table.normalAction, table.fastAction}) {
        connect(item, &QAction::triggered, this, &OptionsMenu::changed);
    }

    animationsAction = options->addAction(QStringLiteral("&Animations"));
    animationsAction->setObjectName(QStringLiteral("animationsAction"));
    animationsAction->setCheckable(true);
    animationsAction->setChecked(true);
    connect(animationsAction, &QAction::triggered, this, [this](bool on) {
        m_parts.table.setAnimations(on);
        emit changed();
    });

    QMenu* cues = sounds->addMenu(QStringLiteral("Sound C&ues"));
    for (auto [item, text] : {std::pair{&cueTurnAction, "Your &Turn"},
                              std::pair{&cueHeartsBrokenAction, "&Hearts Broken"},
                              std::pair{&cueQueenTakenAction, "The &Queen Taken"}}) {
        *item = cues->addAction(QString::fromLatin1(text));
        (*item)->setCheckable(true);
        (*item)->setChecked(true);
        // Each of the three items sends all three marks at once, so the game gets the full set
        // whichever item was clicked.
        connect(*item, &QAction::triggered, this, [this] {
            m_parts.table.state().game().setCueChoices({cueTurnAction->isChecked(),
                                                        cueHeartsBrokenAction->isChecked(),
                                                        cueQueenTakenAction->isChecked()});
            emit changed();
        });
    }

    QMenu* turn = sounds->addMenu(QStringLiteral("&Turn Sound"));
    // The group makes the two turn sounds exclusive: checking one unchecks the other.
    auto* turnGroup = new QActionGroup(this);
    classicTurnSoundAction = turn->addAction(QStringLiteral("&Classic"));
    newTurnSoundAction = turn->addAction(QStringLiteral("&New"));
    for (QAction* item : {classicTurnSoundAction, newTurnSoundAction}) {
        item->setCheckable(true);
        turnGroup->addAction(item);
    }
    classicTurnSoundAction->setChecked(true);
    connect(classicTurnSoundAction, &QAction::triggered, this, [this] {
        // Tag 0 is Classic and 1 is New; the same numbers go to the game and into the settings
        // file.
        setTurnSound(0);
        emit changed();
    });
    connect(newTurnSoundAction, &QAction::triggered, this, [this] {
        setTurnSound(1);
        emit changed();
    });

    cardDeckAction = options->addAction(QStringLiteral("Card &Deck…"));
    cardDeckAction->setObjectName(QStringLiteral("cardDeckAction"));
    connect(cardDeckAction, &QAction::triggered, this, &OptionsMenu::openCardDecks);

    QMenu* chatMenu = options->addMenu(QStringLiteral("C&hat"));
    textColourAction = chatMenu->addAction(QStringLiteral("Text C&olor"));
    connect(textColourAction, &QAction::triggered, this, &OptionsMenu::chooseTextColour);
    QMenu* size = chatMenu->addMenu(QStringLiteral("Text Si&ze"));
    m_textSizeMenu = size;
    for (std::size_t i = 0; i < kTextSizes.size(); ++i) {
        const int points = kTextSizes[i];
        QAction* item = size->addAction(QString::number(points));
        item->setObjectName(QStringLiteral("textSize%1").arg(points));
        item->setCheckable(true);
        textSizeItems[i] = item;
        connect(item, &QAction::triggered, this, [this, points] {
            setTextSize(points);
            emit changed();
        });
    }
    // Needs m_textSizeMenu and every textSizeItems entry set, which the loop above does; this 10
    // is raised to the desktop size if smaller, and apply replaces it later.
    setTextSize(10);

    ChatPanel& chat = m_parts.chat;
    scrollChatOffAction = chatMenu->addAction(QStringLiteral("Scroll Chat O&ff"));
    scrollChatOffAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    scrollChatOffAction->setCheckable(true);
    // The twin items show one check mark; either one toggles both.
    connect(scrollChatOffAction, &QAction::triggered, chat.scrollChatOffAction,
            &QAction::setChecked);
    // The panel's own toggle comes back here, so this mark follows a change made on the panel's
    // item.
    connect(&chat, &ChatPanel::scrollChatOffToggled, scrollChatOffAction, &QAction::setChecked);
    clearChatAction = chatMenu->addAction(QStringLiteral("C&lear Main Chat"));
    // Clearing goes through the panel's own item, so both menus clear the chat by the same path.
    connect(clearChatAction, &QAction::triggered, chat.clearChatAction, &QAction::trigger);
    resetPlacementAction = options->addAction(QStringLiteral("&Reset Screen Location"));
    connect(resetPlacementAction, &QAction::triggered, this, &OptionsMenu::resetPlacementRequested);
    // The table's item is added here as it is, so its check mark and handler are the same in both
    // places.
    justWatchAction = table.justWatchAction;
    options->addAction(justWatchAction);

    // The host's limits, for tables of two or more people.
    options->addSection(QStringLiteral("When I Host a Table"));
    // The host controls put their own submenus under this section.
    m_parts.host.addMenus(options);
}

void OptionsMenu::apply(const Settings& settings) {
    setTextSize(settings.textSize);
    // A colour text that does not parse leaves black.
    colortext::ColorValue colour = colortext::kBlack;
    if (!colortext::fromText(settings.textColour, colour)) {
        colour = colortext::kBlack;
    }
    m_parts.chat.setChatColour(colour);
    m_parts.table.state().game().setBotSpeed(settings.botSpeed);
    // A deck that is gone or broken leaves the built-in cards.
    cardpictures::setDeck(settings.cardDeck);
    m_parts.area.update();
    // Phrases run 1 to kPhrases, slot 0 unused; an empty phrase keeps the chat panel's own one.
    for (int n = 1; n <= ChatPanel::kPhrases; ++n) {
        if (const QString& phrase = settings.phrases[static_cast<std::size_t>(n)];
            !phrase.isEmpty()) {
            m_parts.chat.setPhrase(n, phrase);
        }
    }
    // Each part is set before its check mark; setChecked does not fire QAction::triggered, so
    // applying the file never emits changed.
    m_parts.sounds.playSounds = settings.playSounds;
    playSoundsAction->setChecked(m_parts.sounds.playSounds);
    setTurnSound(settings.turnSound);
    m_parts.sounds.chatterSounds = settings.chatterSounds;
    chatterSoundsAction->setChecked(m_parts.sounds.chatterSounds);
    m_parts.table.setAnimations(settings.animations);
    animationsAction->setChecked(settings.animations);
    m_parts.table.state().game().setCueChoices(
        {settings.cueTurn, settings.cueHeartsBroken, settings.cueQueenTaken});
    cueTurnAction->setChecked(settings.cueTurn);
    cueHeartsBrokenAction->setChecked(settings.cueHeartsBroken);
    cueQueenTakenAction->setChecked(settings.cueQueenTaken);
}

void OptionsMenu::fill(Settings& settings) const {
    settings.textColour = colortext::toText(m_parts.chat.chatColour());
    // Read back from the chat view, so the saved size is the clamped one: a file's 8 on a desktop
    // of 10 is saved as 10.
    settings.textSize = m_parts.chat.chatView->textSize();
    settings.botSpeed = m_parts.table.state().game().botSpeed();
    settings.turnSound = m_parts.table.state().game().turnSound();
    settings.chatterSounds = chatterSoundsAction->isChecked();
    settings.playSounds = playSoundsAction->isChecked();
    settings.animations = animationsAction->isChecked();
    settings.cueTurn = cueTurnAction->isChecked();
    settings.cueHeartsBroken = cueHeartsBrokenAction->isChecked();
    settings.cueQueenTaken = cueQueenTakenAction->isChecked();
    // The deck comes from the card pictures as they are now, not from the last choice made in the
    // dialog.
    settings.cardDeck = cardpictures::deckPath();
}

void OptionsMenu::openCardDecks() {
    // The dialog starts at the current deck; open() returns at once, and the choice arrives later
    // through chosen.
    auto* dialog = new CardDeckDialog(cardpictures::deckPath(), m_window);
    connect(dialog, &CardDeckDialog::chosen, this, &OptionsMenu::chooseCardDeck);
    dialog->open();
}

void OptionsMenu::chooseCardDeck(const QString& path) {
    if (!cardpictures::setDeck(path)) {
        emit message(QStringLiteral("This card deck cannot be used; the built-in cards stay."));
    }
    // The table area repaints and changed is emitted on either outcome, so a save then holds
    // whatever deck cardpictures reports.
    m_parts.area.update();
    emit changed();
}

// Rounds a point size up: a desktop font of 9.5 points gives 10.
int OptionsMenu::desktopTextSize() {
    const QFont font = QApplication::font();
    if (font.pointSizeF() > 0) {
        return static_cast<int>(std::ceil(font.pointSizeF()));
    }
    // A font sized in pixels: its points at the screen's resolution.
    const qreal dpi = QGuiApplication::primaryScreen() != nullptr
                          ? QGuiApplication::primaryScreen()->logicalDotsPerInchY()
                          : 96.0;
    // Pixels to points is pixels times 72 over dots per inch: 16 px at 96 dpi gives 12, at 120 dpi
    // 9.6 rounds up to 10; 96 stands in when there is no primary screen.
    return static_cast<int>(std::ceil(font.pixelSize() * 72.0 / dpi));
}

void OptionsMenu::setTextSize(int points) {
    // Never smaller than the desktop's own text: the smaller sizes are off.
    // The menu's title says the size, also one it does not offer (the
    // desktop's 9, or a size the file holds).
    const int least = desktopTextSize();
    // A file's 12 on a desktop of 10 stays 12: below, the 8 item is disabled and the 12 item
    // checked.
    points = std::max(points, least);
    m_textSizeMenu->setTitle(QStringLiteral("Text Si&ze: %1").arg(points));
    m_parts.chat.chatView->setTextSize(points);
    // A size not in kTextSizes, such as a raised 9, leaves every item unchecked.
    for (std::size_t i = 0; i < textSizeItems.size(); ++i) {
        textSizeItems[i]->setEnabled(kTextSizes[i] >= least);
        textSizeItems[i]->setChecked(kTextSizes[i] == points);
    }
}

void OptionsMenu::setTurnSound(int tag) {
    m_parts.table.state().game().setTurnSound(tag);
    // Only tags 0 and 1 have an item; Settings::load yields only these two.
    classicTurnSoundAction->setChecked(tag == 0);
    newTurnSoundAction->setChecked(tag == 1);
}

void OptionsMenu::chooseTextColour() {
    // The dialog starts at the current chat colour and deletes itself once closed.
    auto* dialog = new QColorDialog(colortext::toColor(m_parts.chat.chatColour()), m_window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Only a confirmed choice changes the colour.
    connect(dialog, &QColorDialog::colorSelected, this, [this](const QColor& colour) {
        m_parts.chat.setChatColour(colortext::fromColor(colour));
        emit changed();
    });
    dialog->open();
}
