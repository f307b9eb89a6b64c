/*
 * Drives the game start dialog by hand: the play-to score steps by 10 and keeps to 50 through 500,
 * a click on the safe image toggles its state and picture, Start emits the score and safe state
 * then hides the dialog, and Cancel or Escape hide it emitting nothing.
 */
#include "gamestartwindow.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

TEST(GameStartDialog, ScoreLimitsSwitchAndStart) {
    GameStartWindow dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Hearts - Game Start"));
    EXPECT_EQ(dialog.playToText(), QStringLiteral("100"));
    dialog.playToBox->stepUp();
    EXPECT_EQ(dialog.playToText(), QStringLiteral("110"));
    dialog.setPlayTo(500);
    // Stepping up from 500 stays at 500, as stepping down from 50 stays at 50.
    dialog.playToBox->stepUp();
    EXPECT_EQ(dialog.playToText(), QStringLiteral("500"));
    dialog.setPlayTo(50);
    dialog.playToBox->stepDown();
    EXPECT_EQ(dialog.playToText(), QStringLiteral("50"));

    // The picture is compared so a toggle must redraw it, and toggling back must bring the very
    // same image.
    const QImage off = dialog.safeImage->pixmap().toImage();
    QTest::mouseClick(dialog.safeImage, Qt::LeftButton);
    EXPECT_EQ(dialog.safeState(), 1);
    EXPECT_NE(dialog.safeImage->pixmap().toImage(), off);
    QTest::mouseClick(dialog.safeImage, Qt::LeftButton);
    EXPECT_EQ(dialog.safeState(), 0);
    EXPECT_EQ(dialog.safeImage->pixmap().toImage(), off);

    dialog.setPlayTo(250);
    dialog.setSafeState(1);
    // Shown first, or the dialog would be hidden anyway and the check that Start hides it would
    // prove nothing.
    dialog.show();
    QSignalSpy started(&dialog, &GameStartWindow::startRequested);
    QTest::mouseClick(dialog.startButton, Qt::LeftButton);
    ASSERT_EQ(started.count(), 1);
    // The score comes as text, the safe state as a number.
    EXPECT_EQ(started.at(0).at(0).toString(), QStringLiteral("250"));
    EXPECT_EQ(started.at(0).at(1).toInt(), 1);
    EXPECT_FALSE(dialog.isVisible());
}

// Cancel (or Esc) closes the window and starts nothing; a score outside
// the range said beside it becomes its nearest end.
TEST(GameStartDialog, CancelStartsNothingAndTheRangeIsSaid) {
    GameStartWindow dialog;
    const auto labels = dialog.findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const QLabel* label) {
        return label->text() == QStringLiteral("Play to Score (50 to 500):");
    }));
    // A score out of range takes its nearest end: 20 gives 50, 900 gives 500.
    dialog.setPlayTo(20);
    EXPECT_EQ(dialog.playToText(), QStringLiteral("50"));
    dialog.setPlayTo(900);
    EXPECT_EQ(dialog.playToText(), QStringLiteral("500"));
    QSignalSpy started(&dialog, &GameStartWindow::startRequested);
    for (const bool byKey : {false, true}) {
        // Shown again for each way, as the last one closed it.
        dialog.show();
        ASSERT_TRUE(dialog.isVisible());
        if (byKey) {
            QTest::keyClick(&dialog, Qt::Key_Escape);
        } else {
            QTest::mouseClick(dialog.cancelButton, Qt::LeftButton);
        }
        EXPECT_FALSE(dialog.isVisible()) << byKey;
    }
    EXPECT_EQ(started.count(), 0);
}
