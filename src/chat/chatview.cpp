/*
 * Shows chat lines in a read-only text browser where every inserted run carries its style number
 * in a custom format property, so later changes to a style's colour or to the text size can find
 * and restyle text already shown. addChatLine splits a line into a code, a speaker prefix and a
 * body, updates that style's look, and appends the text word by word, turning link-like words into
 * anchors and ":)#NN" codes into smiley images. Clicked anchors come back through openLink, which
 * re-checks the word before handing it to the replaceable openUrl callback, while loadResource
 * supplies smiley pictures when the document asks for them. Text must be inserted with formatFor
 * so that the style tag is present.
 */
#include "chatview.h"

#include "cardpictures.h"

#include <QDesktopServices>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QUrl>

namespace {

// One past Qt's first user property, so it cannot clash with Qt's own format properties; formatFor
// writes it and recolourStyle reads it to find a style's runs.
constexpr int kStyleProperty = QTextFormat::UserProperty + 1;

} // namespace

ChatView::ChatView(QWidget* parent) : QTextBrowser(parent) {
    setObjectName(QStringLiteral("chatView"));
    // The browser follows no link itself: anchorClicked goes to openLink, which decides whether
    // the word may open.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    document()->setDocumentMargin(5);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xD7));
    setPalette(palette);
    const QColor windowText = colortext::toColor(0xFF000008);
    // Indexed by style number: 0 is status text, 4 (kLinkStyle) is the underlined link look, and
    // 6..14 belong to line codes 1..9; the colours of 6..14 are only starting values, since
    // addChatLine overwrites a style whenever a line arrives for it.
    m_styles = {{
        {Qt::yellow},
        {Qt::blue, true},
        {QColor(0, 0, 0x80), true},
        {QColor(0x80, 0, 0), false, true},
        {QColor(0, 0x80, 0), false, false, true},
        {QColor(0, 0x80, 0), false, false, true},
        {QColor(0xC0, 0xC0, 0xC0)},
        {QColor(0xC0, 0xC0, 0xC0)},
        {windowText},
        {windowText},
        {windowText},
        {windowText},
        {windowText},
        {windowText},
        {windowText},
    }};
    // Both callbacks are public members, so a caller or test can replace these defaults after
    // construction.
    openUrl = [](const QString& url) { QDesktopServices::openUrl(QUrl::fromUserInput(url)); };
    message = [](const QString&) {};
    connect(this, &QTextBrowser::anchorClicked, this, &ChatView::openLink);
}

// Example: code 3 gives style 8 and code 9 gives 14, while codes 0, 10 or -1 all give kStatusStyle
// (0).
int ChatView::styleFor(int lineCode) {
    // Codes outside 0..9 never come from the host or the status writers;
    // they are shown as status text.
    return lineCode >= 1 && lineCode <= 9 ? lineCode + 5 : kStatusStyle;
}

// Builds a fresh format on each call from the style's stored look and the current point size;
// style must lie in 0..14 because it indexes m_styles directly.
QTextCharFormat ChatView::formatFor(int style) const {
    const Style& s = m_styles[static_cast<std::size_t>(style)];
    QTextCharFormat format;
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(m_pointSize);
    font.setBold(s.bold);
    font.setItalic(s.italic);
    font.setUnderline(s.underline);
    format.setFont(font);
    format.setForeground(s.colour);
    format.setProperty(kStyleProperty, style);
    return format;
}

void ChatView::recolourStyle(int style) {
    // Every earlier piece of text in the style takes the style's look.
    const QTextCharFormat format = formatFor(style);
    // The cursor only selects each matching fragment in turn, so runs in other styles keep their
    // formats.
    QTextCursor cursor(document());
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat current = fragment.charFormat();
            // Smiley images, untagged runs and runs of any other style are left alone.
            if (!fragment.isValid() || current.isImageFormat() ||
                current.property(kStyleProperty).toInt() != style ||
                !current.hasProperty(kStyleProperty)) {
                continue;
            }
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            // Setting the plain style format would drop an anchor, so a link run keeps its anchor
            // flag and target while taking the new look.
            QTextCharFormat updated = format;
            if (current.isAnchor()) {
                updated.setAnchor(true);
                updated.setAnchorHref(current.anchorHref());
            }
            cursor.setCharFormat(updated);
        }
    }
}

// Example: "3+Ann:   hi" gives code 3, style 8, prefix "Ann:" and body "hi", shown as "Ann: " then
// "hi ". A line without '+' parses an empty code, fails toInt, and goes whole into the status
// style; the prefix runs up to the first colon of the body.
void ChatView::addChatLine(const QString& line, colortext::ColorValue colour) {
    const qsizetype plus = line.indexOf(QLatin1Char('+'));
    bool ok = false;
    const int code = line.left(plus < 0 ? 0 : plus).toInt(&ok);
    const int style = styleFor(ok ? code : 0);
    QString body = plus < 0 ? line : line.mid(plus + 1);
    const qsizetype colon = body.indexOf(QLatin1Char(':'));
    const QString prefix = colon < 0 ? QString() : body.left(colon + 1);
    body.remove(0, prefix.size());
    // One blank after the speaker, however the line was written.
    if (!prefix.isEmpty()) {
        while (body.startsWith(QLatin1Char(' '))) {
            body.remove(0, 1);
        }
    }

    Style& s = m_styles[static_cast<std::size_t>(style)];
    const QColor newColour = colortext::toColor(colour);
    // The new look is always bold, upright and not underlined in the given colour, so the document
    // is walked only when that differs from the stored look; repeated lines in one colour skip the
    // walk.
    const bool restyle = s.colour != newColour || !s.bold || s.italic || s.underline;
    s = {newColour, true, false, false};
    if (restyle) {
        recolourStyle(style);
    }

    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    // A block is started only between lines, so the first line leaves no empty paragraph above it.
    if (!document()->isEmpty()) {
        cursor.insertBlock();
    }
    // A line without a colon still begins with a single blank in its style.
    cursor.insertText(prefix + QLatin1Char(' '), formatFor(style));
    const QString marker = QStringLiteral(":)#");
    // For each ":)#" the text before it goes out as words, then up to two characters are consumed
    // as the picture number: ":)#12" shows smiley 2, and anything that is not two digits from 10
    // to 27 shows smiley 0.
    for (qsizetype at = body.indexOf(marker); at >= 0; at = body.indexOf(marker)) {
        addWords(cursor, body.left(at), style);
        body.remove(0, at + marker.size());
        const QString digits = body.left(2);
        body.remove(0, digits.size());
        bool isNumber = false;
        int number = digits.toInt(&isNumber);
        if (!isNumber || digits.size() != 2 || number < 10 || number > 27) {
            number = 10;
        }
        addSmiley(cursor, number - 10);
    }
    if (!body.isEmpty()) {
        addWords(cursor, body, style);
    }
    // Jumps to the bottom so the new line is in view, unless scrolling has been switched off.
    if (!m_scrollOff) {
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    }
}

// The added blank makes the last word end in one too; each word is inserted with its own trailing
// blank, so a link's blank belongs to its anchor, and an empty text inserts just one blank.
void ChatView::addWords(QTextCursor& cursor, QString text, int style) {
    text += QLatin1Char(' ');
    while (!text.isEmpty()) {
        const qsizetype blank = text.indexOf(QLatin1Char(' '));
        const QString word = text.left(blank + 1);
        text.remove(0, blank + 1);
        if (isLinkWord(word)) {
            // The counter starts at -1, so the first link goes into slot 0; after slot 100 it
            // wraps to 1, overwriting the oldest entries.
            m_linkCounter = m_linkCounter >= kLinkTableSize - 1 ? 1 : m_linkCounter + 1;
            m_linkTable[static_cast<std::size_t>(m_linkCounter)] = word;
            // The link carries its own word, so no list of them grows.
            QTextCharFormat link = formatFor(kLinkStyle);
            link.setAnchor(true);
            // The percent-encoding keeps blanks and reserved characters from breaking the "link:"
            // target, and openLink undoes it.
            link.setAnchorHref(QStringLiteral("link:") +
                               QString::fromLatin1(QUrl::toPercentEncoding(word.trimmed())));
            cursor.insertText(word, link);
        } else {
            cursor.insertText(word, formatFor(style));
        }
    }
}

// number lies in 0..17 here; the image named "smiley:N" is only drawn when loadResource is asked
// for it.
void ChatView::addSmiley(QTextCursor& cursor, int number) {
    QTextImageFormat image;
    image.setName(QStringLiteral("smiley:%1").arg(number));
    image.setWidth(17);
    image.setHeight(16);
    image.setVerticalAlignment(QTextCharFormat::AlignMiddle);
    cursor.insertImage(image);
}

bool ChatView::isLinkWord(const QString& word) {
    return word.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           word.startsWith(QLatin1String("https://"), Qt::CaseInsensitive) ||
           word.startsWith(QLatin1String("www."), Qt::CaseInsensitive);
}

QUrl ChatView::webAddress(const QString& word) {
    // Only web pages open: a word that says http, https or www, and means it.
    const QString text = word.trimmed();
    if (!isLinkWord(text)) {
        return QUrl();
    }
    const QUrl url = QUrl::fromUserInput(text);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        return QUrl();
    }
    return url;
}

void ChatView::openLink(const QUrl& url) {
    // The fully encoded form keeps the percent-encoding that addWords wrote; a target without
    // "link:" gives an empty word, which webAddress rejects, so the message is shown.
    const QString target = url.toString(QUrl::FullyEncoded);
    const QString word = target.startsWith(QLatin1String("link:"))
                             ? QUrl::fromPercentEncoding(target.mid(5).toLatin1())
                             : QString();
    const QUrl page = webAddress(word);
    if (page.isEmpty()) {
        message(QStringLiteral("Cannot open Webpage"));
        return;
    }
    openUrl(page.toString());
}

// Names with another scheme, or smiley numbers outside 0..kSmilies-1, fall through to the
// browser's own lookup; the picture is made for the widget's device pixel ratio.
QVariant ChatView::loadResource(int type, const QUrl& name) {
    // Smilies are drawn when a line first shows one.
    if (type == QTextDocument::ImageResource && name.scheme() == QLatin1String("smiley")) {
        bool ok = false;
        const int n = name.path().toInt(&ok);
        if (ok && n >= 0 && n < cardpictures::kSmilies) {
            return cardpictures::smiley(n, devicePixelRatioF());
        }
    }
    return QTextBrowser::loadResource(type, name);
}

// Style colours and the link counter also stay as they were.
void ChatView::clearMainChat() {
    clear();
}

// Merging only the point size keeps each run's colour, weight, anchor and style tag; images keep
// their fixed size, and later lines pick the size up through formatFor.
void ChatView::setTextSize(int points) {
    m_pointSize = points;
    QTextCursor cursor(document());
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().isImageFormat()) {
                continue;
            }
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            QTextCharFormat sized;
            sized.setFontPointSize(points);
            cursor.mergeCharFormat(sized);
        }
    }
}

// A cursor's charFormat is that of the character before it, so placing it at position + 1 reads
// the character at position.
QColor ChatView::colourAt(int position) const {
    QTextCursor cursor(document());
    cursor.setPosition(position + 1);
    return cursor.charFormat().foreground().color();
}

// Copying puts only plain text on the clipboard, without colours, fonts or anchors.
QMimeData* ChatView::createMimeDataFromSelection() const {
    auto* plain = new QMimeData;
    plain->setText(textCursor().selection().toPlainText());
    return plain;
}
