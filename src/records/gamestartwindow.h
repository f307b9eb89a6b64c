#pragma once

#include "houserules.h"
#include "players.h"
#include "sidewindow.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

// The game start options: the play-to score, the safe first trick, how the
// computer players play and the house rules; its start picture asks for the
// game.
class GameStartWindow : public SideWindow {
    Q_OBJECT
public:
    explicit GameStartWindow(QWidget* parent = nullptr);

    // Sets the safe switch: 0 off, 1 on.
    void setSafeState(int state);
    int safeState() const { return m_safe; }
    QString playToText() const { return QString::number(playToBox->value()); }
    void setPlayTo(int score) { playToBox->setValue(score); }
    // How the host's computer players play: Classic, Strong or Expert.
    hearts::Level computerLevel() const;
    void setComputerLevel(hearts::Level level);

    // The house rules the game is to play.
    hearts::HouseRules houseRules() const;
    void setHouseRules(const hearts::HouseRules& rules);

    QSpinBox* playToBox = nullptr;
    // Closes the window; the game in progress goes on.
    QPushButton* cancelButton = nullptr;
    QLabel* safeImage = nullptr;
    QComboBox* computerLevelBox = nullptr;
    QAbstractButton* startButton = nullptr;
    QCheckBox* jackOfDiamondsBox = nullptr;
    QCheckBox* queenBreaksHeartsBox = nullptr;
    QCheckBox* moonSubtractsBox = nullptr;
    QCheckBox* noPassHandBox = nullptr;

signals:
    // The start picture was clicked: the play-to text and the switch's state.
    void startRequested(const QString& playTo, int safe);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void requestStart();
    int m_safe = 0;
};
