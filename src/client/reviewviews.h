#pragma once

#include "roundrecord.h"

#include <QString>
#include <QWidget>

#include <array>
#include <optional>
#include <vector>

// The pictures of a round's review: the four hands as dealt, and one trick.

namespace reviewcards {
// A hand sorted for reading: clubs, diamonds, spades, hearts, low to high.
std::vector<int> sortedCards(hearts::CardMask cards);
} // namespace reviewcards

// The four hands as dealt, one row each, the player's first, the passed
// cards raised.
class ReviewDealView : public QWidget {
public:
    static constexpr int kStep = 19;

    explicit ReviewDealView(QWidget* parent);
    void show(const hearts::RoundRecord* record, int mySeat, std::array<QString, 5> names);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const hearts::RoundRecord* m_record = nullptr;
    int m_mySeat = 1;
    std::array<QString, 5> m_names;
};

// One trick: each card before its player, the leader and the taker marked.
class ReviewTrickView : public QWidget {
public:
    explicit ReviewTrickView(QWidget* parent);
    void show(const hearts::ReviewTrick* trick, int mySeat, std::array<QString, 5> names);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<hearts::ReviewTrick> m_trick;
    int m_mySeat = 1;
    std::array<QString, 5> m_names;
};
