/*
 * Produces the table's pixmaps on demand and keeps them in one shared cache keyed by group, number
 * and pixel ratio. card, board, smiley and phraseButton each pass a group number from 0 to 3 and a
 * drawing callback to cached. cached returns a stored pixmap or draws a fresh one through render.
 * setDeck swaps the optional SVG deck and empties the cache, so cards drawn from an earlier deck
 * are not handed out afterwards.
 */
#include "cardpictures.h"

#include "carddeck.h"
#include "drawing.h"

#include <QPainter>

#include <map>
#include <memory>
#include <tuple>

namespace cardpictures {

using namespace drawing;

namespace {

template <typename Draw> QPixmap render(QSize size, qreal ratio, Draw draw) {
    // The pixmap has size * ratio device pixels but reports its logical size, so drawing code
    // works in logical units: a 71 x 96 card at ratio 2 is 142 x 192 pixels.
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    draw(painter);
    return pixmap;
}

} // namespace

QSize boardSize(Picture picture) {
    switch (picture) {
    case Picture::Bubble:
        return {82, 59};
    case Picture::Winner:
    case Picture::Moon:
    case Picture::Tile:
        return {90, 92};
    case Picture::TrickStack:
        return {32, 41};
    case Picture::Eyes:
        return {26, 12};
    case Picture::TurnArrow:
        return {26, 29};
    case Picture::ArrowLeft:
    case Picture::ArrowRight:
        return {72, 30};
    case Picture::ArrowUp:
        return {56, 50};
    case Picture::StartButton:
    case Picture::PassButton:
    case Picture::ContinueButton:
        return {107, 30};
    case Picture::Logo:
        return {100, 100};
    case Picture::SwitchOff:
    case Picture::SwitchOn:
        return {46, 28};
    case Picture::HeartsBroken:
        return {20, 18};
    }
    return {};
}

namespace {

// Pictures are drawn once per kind, number and pixel ratio.
std::map<std::tuple<int, int, qreal>, QPixmap>& pictureCache() {
    static std::map<std::tuple<int, int, qreal>, QPixmap> cache;
    return cache;
}

template <typename Draw> QPixmap cached(int kind, int number, qreal ratio, QSize size, Draw draw) {
    auto& cache = pictureCache();
    const auto key = std::make_tuple(kind, number, ratio);
    if (auto found = cache.find(key); found != cache.end()) {
        return found->second;
    }
    // A window resized by hand asks for many ratios: keep a few sets only.
    constexpr std::size_t kMostPictures = 600;
    if (cache.size() >= kMostPictures) {
        // At 600 entries the whole cache is emptied at once, and each picture is drawn again the
        // next time it is asked for.
        cache.clear();
    }
    const QPixmap pixmap = render(size, ratio, draw);
    cache.emplace(key, pixmap);
    return pixmap;
}

std::unique_ptr<carddeck::SvgDeck>& currentDeck() {
    static std::unique_ptr<carddeck::SvgDeck> deck;
    return deck;
}

} // namespace

bool setDeck(const QString& svgPath) {
    auto& deck = currentDeck();
    const QString now = deck != nullptr ? deck->path() : QString();
    // Choosing the deck already in use keeps the cache; an empty path matches the built-in cards.
    if (svgPath == now) {
        return true;
    }
    std::unique_ptr<carddeck::SvgDeck> chosen;
    if (!svgPath.isEmpty()) {
        chosen = carddeck::SvgDeck::load(svgPath);
    }
    const bool usable = svgPath.isEmpty() || chosen != nullptr;
    // The cache is cleared only when the deck changes. A failed load with no deck in use changes
    // nothing, while a failed load with a deck in use drops that deck and returns to the built-in
    // cards.
    if (chosen != nullptr || deck != nullptr) {
        deck = std::move(chosen);
        pictureCache().clear();
    }
    return usable;
}

QString deckPath() {
    const auto& deck = currentDeck();
    return deck != nullptr ? deck->path() : QString();
}

QPixmap card(int index, qreal ratio) {
    return cached(0, index, ratio, QSize(kCardWidth, kCardHeight), [index](QPainter& p) {
        // With a deck loaded, indices 0 to 52, the back included, come from it; 53 and any
        // out-of-range index fall through to the built-in blank.
        if (const auto& deck = currentDeck(); deck != nullptr && index >= 0 && index <= 52) {
            deck->draw(p, index, QRectF(0, 0, kCardWidth, kCardHeight));
        } else if (index >= 1 && index <= 52) {
            drawFace(p, index);
        } else if (index == kBack) {
            drawBack(p);
        } else {
            drawBlank(p);
        }
    });
}

QPixmap board(Picture picture, qreal ratio) {
    const QSize size = boardSize(picture);
    // Capturing by reference is enough here, because cached runs the lambda before board returns.
    return cached(1, static_cast<int>(picture), ratio, size,
                  [&](QPainter& p) { drawBoardPicture(p, picture, size); });
}

QImage smiley(int index, qreal ratio) {
    return cached(
               2, index, ratio, QSize(17, 16),
               [index](QPainter& p) { drawSmiley(p, index >= 0 && index < kSmilies ? index : 0); })
        .toImage();
}

QPixmap phraseButton(int number, qreal ratio) {
    return cached(3, number, ratio, QSize(24, 22),
                  [number](QPainter& p) { drawPhraseButton(p, number); });
}

} // namespace cardpictures
