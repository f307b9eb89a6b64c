/*
 * Shows a TallyTable and edits it through two check lists. In the players at the table, checking a
 * name starts a row for that opponent; in the tallied opponents, unchecking one deletes their row
 * after a question. List row i stands for table row i + 1, so the handlers convert between the
 * two. loadFile fills the table from the compressed file through a temporary text file and starts
 * a new session, addGame counts a finished game, and save writes back along the reverse path.
 * Labels are indexed by table column, so each shows the cell of the same number.
 */
#include "tallywindow.h"

#include "savefile.h"

#include "lzrw1file.h"

#include "cardpictures.h"

#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace {

QLabel* countLabel(QWidget* parent, const QString& name) {
    auto* label = new QLabel(QStringLiteral("0"), parent);
    label->setObjectName(name);
    label->setMinimumWidth(40);
    return label;
}

} // namespace

TallyWindow::TallyWindow(QWidget* parent)
    : SideWindow(QStringLiteral("Hearts - Tally List"), parent) {
    useTableBackground();

    auto* layout = new QVBoxLayout(this);
    auto* own = new QGroupBox(QStringLiteral("Your Total Tally"), this);
    auto* ownLayout = new QGridLayout(own);
    ownLayout->addWidget(new QLabel(QStringLiteral("Total Games:"), own), 0, 0);
    ownLayout->addWidget(new QLabel(QStringLiteral("Your Wins"), own), 1, 0);
    // myLabels[n] shows column n of the own row. Only games and wins are laid out; 3 and 4 exist
    // but stay hidden because addGame never counts them, and slot 0 stays null.
    for (int n = 1; n <= 4; ++n) {
        myLabels[static_cast<std::size_t>(n)] =
            countLabel(own, QStringLiteral("mylabel_%1").arg(n));
        if (n <= 2) {
            ownLayout->addWidget(myLabels[static_cast<std::size_t>(n)], n - 1, 1);
        } else {
            myLabels[static_cast<std::size_t>(n)]->hide();
        }
    }
    layout->addWidget(own);

    auto* lists = new QHBoxLayout;
    auto* tallied = new QGroupBox(QStringLiteral("Players Being Tallied"), this);
    auto* talliedLayout = new QVBoxLayout(tallied);
    tallyList = new QListWidget(tallied);
    tallyList->setObjectName(QStringLiteral("tallyList"));
    tallyList->setAccessibleName(tallied->title());
    talliedLayout->addWidget(tallyList);
    lists->addWidget(tallied);

    auto* detail = new QGroupBox(this);
    auto* grid = new QGridLayout(detail);
    opponentHeadingLabel = new QLabel(detail);
    opponentHeadingLabel->setObjectName(QStringLiteral("opponentHeadingLabel"));
    grid->addWidget(opponentHeadingLabel, 0, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Total"), detail), 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Session"), detail), 1, 2);
    opponentNameLabel = new QLabel(QStringLiteral("Wins:"), detail);
    opponentNameLabel->setObjectName(QStringLiteral("opponentNameLabel"));
    const std::array<QWidget*, 4> rowNames = {new QLabel(QStringLiteral("Number of Games"), detail),
                                              opponentNameLabel,
                                              new QLabel(QStringLiteral("Your Wins:"), detail),
                                              new QLabel(QStringLiteral("Neither Won:"), detail)};
    // Grid row r + 2 shows table column r + 1 under Total and r + 5 under Session. For r = 1, the
    // opponent's wins, that is columns 2 and 6.
    for (int r = 0; r < 4; ++r) {
        grid->addWidget(rowNames[static_cast<std::size_t>(r)], r + 2, 0);
        for (int part = 0; part < 2; ++part) {
            const int n = r + 1 + part * 4;
            columnLabels[static_cast<std::size_t>(n)] =
                countLabel(detail, QStringLiteral("columnLabel%1").arg(n));
            grid->addWidget(columnLabels[static_cast<std::size_t>(n)], r + 2, 1 + part);
        }
    }
    lists->addWidget(detail);

    auto* current = new QGroupBox(QStringLiteral("Players In Current Game"), this);
    auto* currentLayout = new QVBoxLayout(current);
    followList = new QListWidget(current);
    followList->setObjectName(QStringLiteral("followList"));
    followList->setAccessibleName(current->title());
    currentLayout->addWidget(followList);
    lists->addWidget(current);
    layout->addLayout(lists);

    auto* buttons = new QHBoxLayout;
    auto* reset = new QPushButton(QStringLiteral("Reset Tally"), this);
    auto* done = new QPushButton(QStringLiteral("Done"), this);
    buttons->addWidget(reset);
    buttons->addStretch();
    buttons->addWidget(done);
    layout->addLayout(buttons);
    connect(reset, &QPushButton::clicked, this, &TallyWindow::resetTally);
    connect(done, &QPushButton::clicked, this, &QWidget::close);

    connect(followList, &QListWidget::itemChanged, this, &TallyWindow::followToggled);
    connect(tallyList, &QListWidget::itemChanged, this, &TallyWindow::tallyRowToggled);
    // The selected list row i is table row i + 1. A negative index, meaning no current row, is
    // ignored.
    connect(tallyList, &QListWidget::currentRowChanged, this, [this](int index) {
        if (index >= 0) {
            showOpponent(index + 1);
        }
    });
    confirm = [this](const QString& question) {
        return QMessageBox::question(this, QStringLiteral("Hearts"), question,
                                     QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
    // open() returns at once and the box deletes itself when closed, so loadFile goes on while the
    // warning is still up.
    message = [this](const QString& text) {
        auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Hearts"), text,
                                    QMessageBox::Ok, this);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    };
}

void TallyWindow::loadFile(const QString& path) {
    m_path = path;
    // A missing file leaves this empty table as a fresh tally, with no message.
    m_table.reset();
    if (QFile::exists(path)) {
        QTemporaryDir work;
        Lzrw1File doit;
        doit.inputFile = path;
        doit.outputFile = work.filePath(QStringLiteral("tally.txt"));
        bool readable = false;
        try {
            doit.decompress();
            QFile text(doit.outputFile);
            readable = text.open(QIODevice::ReadOnly) && m_table.fromText(text.readAll());
        } catch (const Lzrw1Exception&) {
            readable = false;
        }
        // A decompression exception and unparseable text both land here. Any earlier .bad copy is
        // removed first because QFile::rename does not replace an existing file.
        if (!readable) {
            // Kept aside for the user; this run starts from an empty record.
            const QString aside = path + QStringLiteral(".bad");
            QFile::remove(aside);
            QFile::rename(path, aside);
            m_table.reset();
            message(QStringLiteral("The tally file could not be read. It was kept as %1 and the "
                                   "tally starts again from zero.")
                        .arg(aside));
        }
    }
    // Every load zeroes the session columns, so Session counts only the games since this start.
    m_table.startSession();
    showTally();
}

bool TallyWindow::save(QString* error) {
    // No file was loaded, so there is nothing to write and no failure to report.
    if (m_path.isEmpty()) {
        return true;
    }
    // The text form goes through a private folder, never the current one.
    QTemporaryDir work;
    const QString text = work.filePath(QStringLiteral("tally.txt"));
    QString reason;
    // When the temporary folder could not be made, SaveFile::save is not reached, so reason stays
    // empty and the folder's own error is reported.
    if (!work.isValid() || !SaveFile::save(text, m_table.toText(), &reason)) {
        if (error != nullptr) {
            *error = reason.isEmpty() ? work.errorString() : reason;
        }
        return false;
    }
    Lzrw1File doit;
    doit.inputFile = text;
    doit.outputFile = m_path;
    try {
        doit.compress();
    } catch (const Lzrw1Exception& e) {
        if (error != nullptr) {
            *error = QString::fromLocal8Bit(e.what());
        }
        return false;
    }
    return true;
}

void TallyWindow::showTally() {
    for (int n = 1; n <= 4; ++n) {
        myLabels[static_cast<std::size_t>(n)]->setText(m_table.cell(n, 0));
    }
    // The blocker keeps the rebuild from reaching tallyRowToggled and the selection handler. Every
    // tallied opponent starts checked.
    const QSignalBlocker block(tallyList);
    tallyList->clear();
    for (const QString& name : m_table.names()) {
        auto* item = new QListWidgetItem(name, tallyList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
}

void TallyWindow::loadOpponents(const QStringList& players) {
    // Signals are blocked so setting the checks does not run followToggled; names already tallied
    // show checked.
    const QSignalBlocker block(followList);
    followList->clear();
    const QStringList tallied = m_table.names();
    for (const QString& name : players) {
        auto* item = new QListWidgetItem(name, followList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(tallied.contains(name) ? Qt::Checked : Qt::Unchecked);
    }
}

void TallyWindow::addGame(const QString& winner) {
    QStringList players;
    // Every listed opponent is passed, checked or not, since TallyTable::addGame itself skips
    // names with no row.
    for (int i = 0; i < followList->count(); ++i) {
        players.append(followList->item(i)->text());
    }
    m_table.addGame(players, winner);
    // Only games and wins of the own row change here; the detail panel follows through
    // refreshSelected.
    myLabels[1]->setText(m_table.cell(1, 0));
    myLabels[2]->setText(m_table.cell(2, 0));
    refreshSelected();
}

void TallyWindow::refreshSelected() {
    if (tallyList->currentRow() >= 0) {
        showOpponent(tallyList->currentRow() + 1);
    }
}

void TallyWindow::showOpponent(int row) {
    // Row 0 is the user's own and has no detail panel; rows beyond the table are ignored.
    if (row < 1 || row >= m_table.rowCount()) {
        return;
    }
    for (int n = 1; n <= 8; ++n) {
        columnLabels[static_cast<std::size_t>(n)]->setText(m_table.cell(n, row));
    }
    const QString name = m_table.cell(0, row);
    opponentNameLabel->setText(name + QStringLiteral(" Wins:"));
    opponentHeadingLabel->setText(name + QStringLiteral("'s Tally"));
}

void TallyWindow::followToggled(QListWidgetItem* item) {
    const QString name = item->text();
    // A check change on a name already tallied does nothing in either direction, so unchecking
    // here never removes a row.
    if (m_table.rowOf(name) >= 0) {
        return;
    }
    m_table.addOpponent(name);
    // The entry is added with signals blocked so its checked state does not reach tallyRowToggled.
    // The table row and the list entry are appended together, which keeps list row i at table row
    // i + 1.
    const QSignalBlocker block(tallyList);
    auto* entry = new QListWidgetItem(name, tallyList);
    entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
    entry->setCheckState(Qt::Checked);
}

void TallyWindow::tallyRowToggled(QListWidgetItem* item) {
    if (item->checkState() == Qt::Checked) {
        return;
    }
    // On yes, the table row and the list item go together, and takeItem hands back the item so it
    // can be deleted. On no, the check is restored with signals blocked so this handler does not
    // run again.
    const int row = tallyList->row(item) + 1;
    const QString name = item->text();
    if (confirm(QStringLiteral("This will delete ") + name +
                QStringLiteral("'s Tally, Are you want to delete it?"))) {
        m_table.moveRow(row);
        delete tallyList->takeItem(row - 1);
    } else {
        const QSignalBlocker block(tallyList);
        item->setCheckState(Qt::Checked);
    }
}

void TallyWindow::resetTally() {
    if (!confirm(QStringLiteral("Are you sure you want to reset the Tally?"))) {
        return;
    }
    // Only the table in memory changes here; the file follows at the next save(), and the
    // players-at-table list keeps its checks.
    m_table.reset();
    for (int n = 1; n <= 4; ++n) {
        myLabels[static_cast<std::size_t>(n)]->setText(QStringLiteral("0"));
    }
    tallyList->clear();
    // The detail counters go back to 0, while the headings keep the last opponent's name until
    // another row is chosen.
    for (int n = 1; n <= 8; ++n) {
        columnLabels[static_cast<std::size_t>(n)]->setText(QStringLiteral("0"));
    }
}
