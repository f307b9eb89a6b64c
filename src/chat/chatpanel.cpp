/*
 * Builds the chat panel and its input line, and moves chat between them and the host. Outgoing
 * text from the line, a phrase button or the sounds menu becomes a protocol message carrying this
 * player's seat. Lines and chatter sounds coming in reach the chat view, the sounds or a status
 * line. The panel knows the connection only through its function members (send, mySeat, connected,
 * seatName, statusLine), which do nothing until the owner sets them. layoutParts places every part
 * by hand, scaling a 278 by 430 design to the panel's size.
 */
#include "chatpanel.h"

#include "cardpictures.h"
#include "picturebutton.h"
#include "playerinline.h"
#include "protocol.h"
#include "sounds.h"
#include "wiremessage.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>

#include <algorithm>
#include <cmath>

namespace {

// Indexed by sound tag; tag 0 is the cancel entry, which sends nothing.
constexpr std::array<const char*, 21> kSoundCaptions = {
    "<Cancel>",       "Doh",          "Cough", "Hello",   "Thank You", "Where have you been?",
    "Snoring",        "Sneezing",     "Sorry", "Welcome", "Yeehaa",    "Yippee",
    "Oh No",          "Applause",     "Honk",  "Oooh",    "Razzberry", "Cheer",
    "Woman Laughing", "Man Laughing", "Crying"};

// Entry 0 is empty so phrase numbers 1 to 9 index the array directly.
constexpr std::array<const char*, 10> kBuiltInPhrases = {
    "",           "Way To Go!", "Good One!", "Nice Try!",         "Excellent!",
    "Brilliant!", "Wow, WTG!",  "Thanks!",   "Way To Go Teamie!", "Good Game Everyone!"};

} // namespace

ChatInput::ChatInput(QWidget* parent) : QLineEdit(QString::fromLatin1(kPrompt), parent) {
    setObjectName(QStringLiteral("chatInput"));
}

bool ChatInput::event(QEvent* event) {
    // Tab comes here before the focus chain would take it to the smilies.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only a bare Tab is taken; Shift+Tab and other modified keys go on to QLineEdit.
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier) {
            emit tabPressed();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void ChatInput::focusInEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    // The player-in-line flag is set only when the line was reached on purpose (mouse, Tab,
    // Backtab, shortcut) or already holds typed text.
    setPlayerInLine(this, reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason ||
                              reason == Qt::BacktabFocusReason ||
                              reason == Qt::ShortcutFocusReason || isModified());
    QLineEdit::focusInEvent(event);
}

void ChatInput::focusOutEvent(QFocusEvent* event) {
    setPlayerInLine(this, false);
    QLineEdit::focusOutEvent(event);
}

void ChatInput::keyPressEvent(QKeyEvent* event) {
    setPlayerInLine(this, true);
    // Escape is handled before the prompt is cleared, so leaving by Esc keeps the prompt standing.
    if (event->key() == Qt::Key_Escape) {
        emit escapePressed();
        return;
    }
    // The first key clears the prompt. Enter on the bare prompt thus sends an empty line, which
    // sendLine ignores.
    if (text() == QLatin1String(kPrompt)) {
        clear();
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit enterPressed();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void ChatInput::pasteAtEnd() {
    const QString clip = QApplication::clipboard()->text();
    if (!clip.isEmpty()) {
        appendText(clip);
    }
}

void ChatInput::appendText(const QString& added) {
    if (text() == QLatin1String(kPrompt)) {
        clear();
    }
    // Added text always goes to the end, wherever the cursor was.
    setText(text() + added);
    deselect();
    setCursorPosition(static_cast<int>(text().size()));
}

void ChatInput::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu;
    menu.addAction(QStringLiteral("Paste"), QKeySequence::Paste, this, &ChatInput::pasteAtEnd);
    menu.exec(event->globalPos());
}

ChatPanel::ChatPanel(Sounds& sounds, QWidget* parent) : QWidget(parent), m_sounds(sounds) {
    setObjectName(QStringLiteral("chatPanel"));
    const qreal ratio = devicePixelRatioF();
    // Ten buttons: 1 to 9 send phrases, 10 opens the chatter sounds menu. Button n sits at x = 1 +
    // (n - 1) * 27, so button 10 starts at 244 and ends at 268 in the 278 wide design.
    for (int n = 1; n <= 10; ++n) {
        auto* button = new PictureButton(
            [n](qreal scale) { return cardpictures::phraseButton(n, scale); }, QSize(24, 22), this);
        // Reached by Tab, not taken by a click: arrows and Enter stay with
        // the table and the chat line.
        button->setFocusPolicy(Qt::TabFocus);
        button->setObjectName(QStringLiteral("phraseButton%1").arg(n));
        button->move(1 + (n - 1) * 27, 0);
        phraseButtons[static_cast<std::size_t>(n)] = button;
        // Button 10 gets no phrase and no phrase click.
        if (n <= kPhrases) {
            setPhrase(n, builtInPhrase(n));
            connect(button, &QAbstractButton::clicked, this, [this, n] { phraseClicked(n); });
        }
    }
    phraseButtons[10]->setToolTip(QStringLiteral("Chatter Sounds"));
    phraseButtons[10]->setAccessibleName(QStringLiteral("Chatter Sounds"));
    // Tag 0 is the "<Cancel>" item; soundChosen ignores it.
    for (int tag = 0; tag <= protocol::kChatterSounds; ++tag) {
        QAction* item = soundsMenu.addAction(soundCaption(tag));
        item->setObjectName(tag == 0 ? QStringLiteral("cancelSound")
                                     : QString::fromStdString(protocol::chatterSound(tag)));
        item->setToolTip(soundCaption(tag));
        item->setData(tag);
        connect(item, &QAction::triggered, this, [this, tag] { soundChosen(tag); });
    }
    connect(phraseButtons[10], &QAbstractButton::clicked, this, [this] {
        soundsMenu.popup(phraseButtons[10]->mapToGlobal(phraseButtons[10]->rect().bottomRight()));
    });

    chatView = new ChatView(this);
    chatView->setContextMenuPolicy(Qt::CustomContextMenu);
    chatView->setAccessibleName(QStringLiteral("Chat history"));
    selectAllAction =
        viewMenu.addAction(QStringLiteral("Select All"), chatView, &QTextEdit::selectAll);
    copyAction =
        viewMenu.addAction(QStringLiteral("Copy"), QKeySequence::Copy, chatView, &QTextEdit::copy);
    clearChatAction = viewMenu.addAction(QStringLiteral("Clear Main Chat"), this, [this] {
        chatView->clearMainChat();
        chatInput->setFocus();
    });
    scrollChatOffAction = viewMenu.addAction(QStringLiteral("Scroll Chat Off"));
    scrollChatOffAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    scrollChatOffAction->setCheckable(true);
    connect(scrollChatOffAction, &QAction::toggled, this, [this](bool on) {
        chatView->setScrollOff(on);
        emit scrollChatOffToggled(on);
    });
    connect(chatView, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { viewMenu.popup(chatView->mapToGlobal(at)); });

    chatInput = new ChatInput(this);
    chatInput->setAccessibleName(QStringLiteral("Chat"));
    connect(chatInput, &ChatInput::enterPressed, this, &ChatPanel::sendLine);
    connect(chatInput, &ChatInput::escapePressed, this, &ChatPanel::leaveRequested);
    connect(chatInput, &ChatInput::tabPressed, this, &ChatPanel::leaveRequested);
    smiliesButton = new QToolButton(this);
    smiliesButton->setObjectName(QStringLiteral("smiliesButton"));
    smiliesButton->setIcon(QIcon(QPixmap::fromImage(cardpictures::smiley(0, ratio))));
    smiliesButton->setToolTip(QStringLiteral("Smilies"));
    smiliesButton->setAccessibleName(QStringLiteral("Smilies"));
    // The smilies are built lazily, at the first opening of the menu.
    connect(&smiliesMenu, &QMenu::aboutToShow, this, &ChatPanel::smilies);
    connect(smiliesButton, &QToolButton::clicked, this, [this] {
        smiliesMenu.popup(smiliesButton->mapToGlobal(smiliesButton->rect().bottomRight()));
    });
    // The design size: layoutParts uses scale 1 at exactly 278 by 430.
    resize(278, 430);
    layoutParts();
}

QMenu* ChatPanel::smilies() {
    // The smilies' pictures are drawn when the menu first opens.
    if (smiliesMenu.isEmpty()) {
        const qreal scale = devicePixelRatioF();
        // Eighteen smilies, n = 10 to 27, with pictures 0 to 17. Choosing one appends its code,
        // e.g. ":)#10", to the input line.
        for (int n = 10; n <= 27; ++n) {
            QAction* item = smiliesMenu.addAction(
                QIcon(QPixmap::fromImage(cardpictures::smiley(n - 10, scale))),
                QStringLiteral(":)#%1").arg(n));
            item->setData(n);
            connect(item, &QAction::triggered, this,
                    [this, n] { chatInput->appendText(QStringLiteral(":)#%1").arg(n)); });
        }
    }
    return &smiliesMenu;
}

void ChatPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutParts();
}

void ChatPanel::layoutParts() {
    // The phrase buttons on top, the input line with its smilies at the
    // bottom, the chat view between; the buttons grow with the panel.
    const int w = width();
    const int h = height();
    // The smaller of the two ratios, never below 1. At 556 by 645 the scale is min(2.0, 1.5) =
    // 1.5, so a phrase button is 36 by 33. A panel smaller than the design keeps scale 1.
    const qreal scale = std::max(1.0, std::min(w / 278.0, h / 430.0));
    auto px = [scale](qreal units) { return static_cast<int>(std::lround(units * scale)); };
    for (int n = 1; n <= 10; ++n) {
        phraseButtons[static_cast<std::size_t>(n)]->setGeometry(px(1 + (n - 1) * 27), 0, px(24),
                                                                px(22));
    }
    const int line = px(24);
    // The view fills what the buttons and the input line leave. At 278 by 430 it is 430 - 26 - 24
    // - 4 = 376 high.
    chatView->setGeometry(0, px(26), w, h - px(26) - line - px(4));
    // The input stops 3 units short of the square smilies button at the right.
    chatInput->setGeometry(0, h - line, w - line - px(3), line);
    smiliesButton->setGeometry(w - line, h - line, line, line);
    smiliesButton->setIconSize(QSize(px(17), px(16)));
}

QString ChatPanel::builtInPhrase(int number) {
    // Out of range gives an empty string.
    return number >= 1 && number <= kPhrases
               ? QString::fromLatin1(kBuiltInPhrases[static_cast<std::size_t>(number)])
               : QString();
}

QString ChatPanel::soundCaption(int tag) {
    return tag >= 0 && tag <= protocol::kChatterSounds
               ? QString::fromLatin1(kSoundCaptions[static_cast<std::size_t>(tag)])
               : QString();
}

void ChatPanel::setPhrase(int number, const QString& text) {
    // number must be 1 to kPhrases; it indexes both arrays directly.
    m_phrases[static_cast<std::size_t>(number)] = text;
    phraseButtons[static_cast<std::size_t>(number)]->setToolTip(text);
    phraseButtons[static_cast<std::size_t>(number)]->setAccessibleName(
        QStringLiteral("Phrase %1: %2").arg(number).arg(text));
}

void ChatPanel::setChatColour(colortext::ColorValue colour) {
    // Stored for every outgoing line. The input's own text is drawn in the same colour.
    m_chatColour = colour;
    QPalette palette = chatInput->palette();
    palette.setColor(QPalette::Text, colortext::toColor(colour));
    chatInput->setPalette(palette);
}

void ChatPanel::sendTextWithColour(protocol::Command command, const QString& text) {
    // The body is the text, "|" and the colour's text form, sent with this player's seat;
    // chatReceived splits it at the bar.
    send(
        protocol::build(command, mySeat(),
                        (text + QLatin1Char('|') + colortext::toText(m_chatColour)).toStdString()));
}

void ChatPanel::sendLine() {
    // When not connected the line is kept, not cleared.
    if (!connected()) {
        return;
    }
    const QString text = chatInput->text();
    if (!text.isEmpty()) {
        // Other lines starting with "/" are not sent but are still cleared. "/me waves" goes out
        // as Action "waves", mid(4) dropping "/me ".
        if (!text.startsWith(QLatin1Char('/'))) {
            sendTextWithColour(protocol::Command::Chat, text);
        } else if (text.startsWith(QLatin1String("/me"))) {
            sendTextWithColour(protocol::Command::Action, text.mid(4));
        }
    }
    chatInput->clear();
}

void ChatPanel::chatReceived(int code, const std::string& body) {
    QString said = QString::fromStdString(body);
    // The solo player is "You": his own line reads as he would say it.
    for (const QLatin1String heading :
         {QLatin1String("You says: "), QLatin1String("You chats: ")}) {
        // Only this player's own lines are rewritten.
        if (code == mySeat() && said.startsWith(heading)) {
            said.replace(0, heading.size(), QStringLiteral("You say: "));
        }
    }
    // The code is prefixed with "+": code 2 and body "Ann says: hi|c" give "2+Ann says: hi|c".
    const QString text = QString::number(code) + QLatin1Char('+') + said;
    const qsizetype bar = text.indexOf(QLatin1Char('|'));
    colortext::ColorValue colour = colortext::kRed;
    // The part after the first "|" is read as the colour. Without a bar, or when it does not read,
    // the line is red.
    if (bar >= 0 && !colortext::fromText(text.mid(bar + 1), colour)) {
        colour = colortext::kRed;
    }
    chatView->addChatLine(bar < 0 ? text : text.left(bar), colour);
}

bool ChatPanel::phraseGuardOpen() const {
    // Open when never started or once 2000 ms have passed.
    return !m_phraseGuard.isValid() || m_phraseGuard.elapsed() >= kPhraseGuardMs;
}

void ChatPanel::phraseClicked(int number) {
    // The timer restarts only after a send, so blocked clicks do not lengthen the wait.
    if (!phraseGuardOpen() || !connected()) {
        return;
    }
    const QString text = phrase(number);
    // Both kinds go as Action. A "/me " phrase loses its prefix; any other becomes "says: " and
    // the phrase.
    if (text.startsWith(QLatin1String("/me "))) {
        sendTextWithColour(protocol::Command::Action, text.mid(4));
    } else {
        sendTextWithColour(protocol::Command::Action, QStringLiteral("says: ") + text);
    }
    m_phraseGuard.start();
}

void ChatPanel::soundChosen(int tag) {
    const int seat = mySeat();
    // Only seats 1 to 4 may send, and tag 0 is the cancel entry.
    if (tag == 0 || !connected() || seat < 1 || seat > 4) {
        return;
    }
    send(protocol::build(protocol::Command::Playasound, seat, protocol::chatterSound(tag)));
}

void ChatPanel::playChatterSound(int seat, const std::string& sound) {
    // Only the chatter sounds of the list: never a game cue or anything else.
    const std::optional<int> tag = protocol::chatterSoundNumber(sound);
    if (!tag) {
        return;
    }
    const QString caption = soundCaption(*tag);
    // With chatter sounds on, the sound plays. Otherwise a status line names the seat and the
    // caption, and only when the seat has a name.
    if (m_sounds.chatterSounds) {
        m_sounds.playChatter(QString::fromStdString(sound));
        return;
    }
    const QString who = seatName(seat);
    if (!who.isEmpty()) {
        statusLine(QString::fromStdString(protocol::statusLine(
            (who + QStringLiteral(": <Chatter Sound> ") + caption).toStdString())));
    }
}
