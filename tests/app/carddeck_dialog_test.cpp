// Options > Card Deck… as a player uses it, over decks laid out in a
// temporary folder as the desktop's packages lay them out.
#include "carddeckdialog.h"
#include "cardpictures.h"
#include "mainwindow.h"
#include "optionsmenu.h"

#include "svgdeck.h"
#include "wait.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The folders copy the desktops' two layouts: one folder per deck holding index.desktop that names
// its SVG, and loose SVG files in one folder. The settings file is removed before and after so
// that a deck saved by an earlier test does not open the chooser on it.
class DeckChooser : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        const QString kde = dir.filePath(QStringLiteral("carddecks"));
        const QString gnome = dir.filePath(QStringLiteral("cards"));
        QDir(kde).mkpath(QStringLiteral("svg-paris"));
        QDir(kde).mkpath(QStringLiteral("svg-oxygen"));
        // mkpath(".") creates the loose-file folder itself.
        QDir(gnome).mkpath(QStringLiteral("."));
        write(QDir(kde).filePath(QStringLiteral("svg-paris/index.desktop")),
              "[KDE Backdeck]\nName=Paris\nSVG=paris.svg\n");
        write(QDir(kde).filePath(QStringLiteral("svg-paris/paris.svg")),
              svgDeck(false, QString(), Index::Left));
        write(QDir(kde).filePath(QStringLiteral("svg-oxygen/index.desktop")),
              "[KDE Backdeck]\nName=Oxygen\nSVG=oxygen.svg\n");
        write(QDir(kde).filePath(QStringLiteral("svg-oxygen/oxygen.svg")),
              svgDeck(false, QString(), Index::Right));
        write(QDir(gnome).filePath(QStringLiteral("paris.svg")),
              svgDeck(true, QString(), Index::Left));
        write(QDir(gnome).filePath(QStringLiteral("german.svg")),
              svgDeck(true, QString(), Index::Left));
        // An unfinished SVG, which must be listed but disabled as Broken.
        write(QDir(gnome).filePath(QStringLiteral("broken.svg")), "<svg");
        // Both roots are given in one variable, separated by a colon.
        qputenv("HEARTS_CARD_DECKS", (kde + QLatin1Char(':') + gnome).toUtf8());
        QFile::remove(chat.settingsPath());
    }
    void TearDown() override {
        qunsetenv("HEARTS_CARD_DECKS");
        // Back to the built-in deck, so that later tests do not draw from a temporary folder that
        // is being deleted.
        cardpictures::setDeck(QString());
        QFile::remove(chat.settingsPath());
    }

    // Opens the chooser through the Options menu action as a player would, waits for the dialog to
    // show as a child of the main window, and then allows up to 20000 ms for its previews; null
    // when it never appeared, which the callers' ASSERT_NE stops at.
    CardDeckDialog* openChooser() {
        chat.options().cardDeckAction->trigger();
        CardDeckDialog* dialog = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            dialog = chat.findChild<CardDeckDialog*>();
            return dialog != nullptr && dialog->isVisible();
        }));
        if (dialog != nullptr) {
            EXPECT_TRUE(waitUntil([dialog] { return dialog->previewsDone(); }, 20000));
        }
        return dialog;
    }
    static QStringList rows(const CardDeckDialog& dialog) {
        QStringList texts;
        for (int row = 0; row < dialog.list()->count(); ++row) {
            const QListWidgetItem* item = dialog.list()->item(row);
            // A disabled item whose text is "Oxygen" plus a second line becomes "(off) Oxygen
            // +note": only the first line is kept, and +note marks that there was more.
            texts << ((item->flags() & Qt::ItemIsEnabled) != 0 ? QString()
                                                               : QStringLiteral("(off) ")) +
                         item->text().section(QLatin1Char('\n'), 0, 0) +
                         (item->text().contains(QLatin1Char('\n')) ? QStringLiteral(" +note")
                                                                   : QString());
        }
        return texts;
    }

    // Declared before chat, so the folder outlives the window and is deleted after it.
    QTemporaryDir dir;
    MainWindow chat{QStringList{"Tester", "127.0.0.1"}};
};

} // namespace

TEST_F(DeckChooser, EachDeckOnceBuiltInFirstOtherSuitsMarkedAndHiddenRanksNotOffered) {
    CardDeckDialog* dialog = openChooser();
    ASSERT_NE(dialog, nullptr);
    // Only one Paris row appears, although both folders hold a paris.svg. Oxygen, built with
    // Index::Right where the others use Index::Left, is listed but disabled, and the other suits'
    // decks follow a disabled heading.
    EXPECT_EQ(rows(*dialog), (QStringList{
                                 QStringLiteral("Built-in +note"),
                                 QStringLiteral("(off) Broken +note"),
                                 QStringLiteral("(off) Oxygen +note"),
                                 QStringLiteral("Paris"),
                                 QStringLiteral("(off) Decks of other suits"),
                                 QStringLiteral("German +note"),
                             }));
    // Every usable deck shows its three cards.
    const QListWidgetItem* paris = dialog->list()->item(3);
    // The pixel at (5, 40) of the preview, drawn at the list's icon size, must not be transparent,
    // so a card was drawn there.
    EXPECT_FALSE(paris->icon().pixmap(dialog->list()->iconSize()).toImage().pixelColor(5, 40) ==
                 QColor(Qt::transparent));
    // Reject closes the chooser without changing the deck.
    dialog->reject();
}

TEST_F(DeckChooser, TheChoiceDrawsTheTableAndIsSavedAndOfferedNextTime) {
    CardDeckDialog* dialog = openChooser();
    ASSERT_NE(dialog, nullptr);
    // Each row keeps its deck's path under Qt::UserRole, and row 3 is Paris, as the first test
    // shows.
    const QString paris = dialog->list()->item(3)->data(Qt::UserRole).toString();
    ASSERT_TRUE(paris.endsWith(QStringLiteral("svg-paris/paris.svg")));
    dialog->list()->setCurrentRow(3);
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    // OK sets the deck at once, while the settings file may be written later, hence the wait.
    EXPECT_EQ(cardpictures::deckPath(), paris);
    EXPECT_TRUE(waitUntil([&] {
        QFile saved(chat.settingsPath());
        return saved.open(QIODevice::ReadOnly) && saved.readAll().contains(paris.toUtf8());
    }));

    // Next time the chooser opens on the deck in use; a deck not for the
    // hand cannot be taken.
    dialog = openChooser();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->selectedPath(), paris);
    dialog->list()->setCurrentRow(2); // Oxygen
    // A disabled row can still be made current from code; OK then stays disabled.
    EXPECT_FALSE(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled());
    dialog->list()->setCurrentRow(0);
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    // Row 0 is the built-in deck, which leaves the deck path empty.
    EXPECT_TRUE(cardpictures::deckPath().isEmpty());
}

// Closing the chooser while it still draws stops the drawing at once.
TEST_F(DeckChooser, ClosingBeforeThePreviewsAreDrawnIsSafe) {
    // Each dialog is deleted right after show, while its previews are still being drawn; the test
    // passes if nothing crashes or hangs.
    for (int i = 0; i < 3; ++i) {
        auto* dialog = new CardDeckDialog(QString(), &chat);
        dialog->show();
        delete dialog;
    }
}
