/*
 * Edits nine phrase texts in a fixed-size dialog: the constructor builds one line edit per phrase
 * into phraseEdits slots 1..9, leaving slot 0 null. setPhrases fills the fields from a list and
 * phrases reads them back in order. Done emits phrasesDone with all nine texts and closes the
 * window; closing it any other way emits nothing.
 */
#include "phrasesdialog.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

PhrasesDialog::PhrasesDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Hearts - Phrase Buttons "));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    for (int n = 1; n <= 9; ++n) {
        auto* field = new QLineEdit(this);
        field->setObjectName(QStringLiteral("phraseEdit%1").arg(n));
        // Each phrase is capped at 50 characters as it is typed.
        field->setMaxLength(50);
        field->setMinimumWidth(260);
        form->addRow(QStringLiteral("Phrase Button %1:").arg(n), field);
        phraseEdits[static_cast<std::size_t>(n)] = field;
    }
    layout->addLayout(form);
    layout->addWidget(
        new QLabel(QStringLiteral("Buttons can only be used once every 2 seconds"), this));
    auto* done = new QPushButton(QStringLiteral("Done"), this);
    done->setObjectName(QStringLiteral("doneButton"));
    connect(done, &QPushButton::clicked, this, &PhrasesDialog::finish);
    layout->addWidget(done, 0, Qt::AlignRight);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void PhrasesDialog::setPhrases(const QStringList& texts) {
    // Only the first nine entries are used; a list of four fills fields 1..4 and leaves 5..9
    // unchanged.
    for (int n = 1; n <= 9 && n <= texts.size(); ++n) {
        phraseEdits[static_cast<std::size_t>(n)]->setText(texts.at(n - 1));
    }
}

QStringList PhrasesDialog::phrases() const {
    QStringList texts;
    for (int n = 1; n <= 9; ++n) {
        texts.append(phraseEdits[static_cast<std::size_t>(n)]->text());
    }
    return texts;
}

void PhrasesDialog::finish() {
    // The signal is emitted before closing, so receivers still read the texts while the dialog is
    // open.
    emit phrasesDone(phrases());
    close();
}
