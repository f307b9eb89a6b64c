#include "gamestartwindow.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

TEST(GameStartDialog, ScoreLimitsSwitchAndStart) {
    GameStartWindow dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Hearts - Game Start"));
    EXPECT_EQ(dialog.playToText(), QStringLiteral("100"));
    dialog.playToBox->stepUp();
    EXPECT_EQ(dialog.playToText(), QStringLiteral("110"));
    dialog.setPlayTo(500);
    dialog.playToBox->stepUp();
    EXPECT_EQ(dialog.playToText(), QStringLiteral("500"));
    dialog.setPlayTo(50);
    dialog.playToBox->stepDown();
    EXPECT_EQ(dialog.playToText(), QStringLiteral("50"));

    const QImage off = dialog.safeImage->pixmap().toImage();
    QTest::mouseClick(dialog.safeImage, Qt::LeftButton);
    EXPECT_EQ(dialog.safeState(), 1);
    EXPECT_NE(dialog.safeImage->pixmap().toImage(), off);
    QTest::mouseClick(dialog.safeImage, Qt::LeftButton);
    EXPECT_EQ(dialog.safeState(), 0);
    EXPECT_EQ(dialog.safeImage->pixmap().toImage(), off);

    dialog.setPlayTo(250);
    dialog.setSafeState(1);
    dialog.show();
    QSignalSpy started(&dialog, &GameStartWindow::startRequested);
    QTest::mouseClick(dialog.startButton, Qt::LeftButton);
    ASSERT_EQ(started.count(), 1);
    EXPECT_EQ(started.at(0).at(0).toString(), QStringLiteral("250"));
    EXPECT_EQ(started.at(0).at(1).toInt(), 1);
    EXPECT_FALSE(dialog.isVisible());
}
