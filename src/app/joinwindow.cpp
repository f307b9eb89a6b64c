/*
 * Builds the Join a Table dialog from a name field, a list of tables heard on the local network
 * through its TableFinder, and a field for a typed address. The finder starts on the first
 * successful show. Its changed signal starts a 200 ms single-shot timer, so fillList rebuilds the
 * list once per burst of announcements. The list and the address field exclude each other:
 * choosing a row clears the address, and typing clears the selection. join prefers the typed
 * address over the selected row, reads it with the invitation reader, and emits joinRequested
 * before accepting. showInvitation fills the address from a link.
 */
#include "joinwindow.h"

#include "playernamefield.h"

#include "invitation.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

JoinWindow::JoinWindow(TableFinder::Options finderOptions, quint16 defaultPort, QWidget* parent)
    : QDialog(parent), m_finder(finderOptions), m_defaultPort(defaultPort) {
    setObjectName(QStringLiteral("joinWindow"));
    setWindowTitle(QStringLiteral("Join a Table"));
    resize(520, 380);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    nameEdit = playerNameField(this);
    form->addRow(QStringLiteral("&Your name:"), nameEdit);
    layout->addLayout(form);
    auto* heading = new QLabel(QStringLiteral("&Tables on the local network:"), this);
    layout->addWidget(heading);
    tableList = new QListWidget(this);
    tableList->setAccessibleName(QStringLiteral("Tables on the local network"));
    heading->setBuddy(tableList);
    layout->addWidget(tableList, 1);
    note = new QLabel(QStringLiteral("Looking for tables…"), this);
    note->setWordWrap(true);
    layout->addWidget(note);
    auto* addressForm = new QFormLayout;
    addressEdit = new QLineEdit(this);
    addressEdit->setPlaceholderText(QStringLiteral("address or address:port"));
    addressForm->addRow(QStringLiteral("Or an &address:"), addressEdit);
    layout->addLayout(addressForm);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    joinButton = buttons->addButton(QStringLiteral("&Join"), QDialogButtonBox::AcceptRole);
    joinButton->setDefault(true);
    layout->addWidget(buttons);

    // A burst of datagrams fills the list once.
    m_refill.setSingleShot(true);
    m_refill.setInterval(200);
    connect(&m_refill, &QTimer::timeout, this, &JoinWindow::fillList);
    // A running timer is not restarted. Changes that arrive within 200 ms of the first share one
    // fillList call, and a steady stream still refreshes the list every 200 ms.
    connect(&m_finder, &TableFinder::changed, this, [this] {
        if (!m_refill.isActive()) {
            m_refill.start();
        }
    });
    connect(tableList, &QListWidget::itemDoubleClicked, this, &JoinWindow::join);
    // Row -1 comes from clearing the list or from typing an address. It is ignored, so neither the
    // refill nor the user's own typing wipes the typed address.
    connect(tableList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) {
            addressEdit->clear();
        }
    });
    connect(addressEdit, &QLineEdit::textEdited, this, [this] { tableList->setCurrentRow(-1); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::accepted, this, &JoinWindow::join);
}

void JoinWindow::setPlayerName(const QString& name) {
    nameEdit->setText(name);
}

// The link is read with the default port. On failure only the note changes. On success the
// selection is cleared, so join uses the filled address, and the name is selected so that typing
// replaces it.
bool JoinWindow::showInvitation(const QString& link) {
    const invitation::Reading reading = invitation::readLink(link.toStdString(), m_defaultPort);
    if (!reading.address) {
        note->setText(QStringLiteral("This invitation cannot be used: %1")
                          .arg(QString::fromStdString(reading.problem)));
        return false;
    }
    tableList->setCurrentRow(-1);
    addressEdit->setText(QString::fromStdString(invitation::hostAndPort(*reading.address)));
    note->setText(
        reading.address->table.empty()
            ? QStringLiteral("You are invited to a table. Type your name and join.")
            : QStringLiteral("You are invited to \u201C%1\u201D. Type your name and join.")
                  .arg(QString::fromStdString(reading.address->table)));
    nameEdit->setFocus();
    nameEdit->selectAll();
    return true;
}

// Starting the finder is retried at each show until it succeeds. After a failure the error stays
// in the note, because fillList rewrites the note only while listening.
void JoinWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_listening) {
        QString error;
        m_listening = m_finder.start(&error);
        if (!m_listening) {
            note->setText(QStringLiteral("Tables on the local network cannot be listed here (%1). "
                                         "Type the host's address below.")
                              .arg(error));
        }
    }
    fillList();
}

void JoinWindow::fillList() {
    // clear() deletes the items, so the chosen table is remembered by its host:port text. The row
    // with the same text is selected again after the rebuild, so a refresh keeps the player's
    // choice.
    const QString chosen = tableList->currentItem() != nullptr
                               ? tableList->currentItem()->data(Qt::UserRole).toString()
                               : QString();
    tableList->clear();
    for (const TableFinder::Found& found : m_finder.tables()) {
        const announcement::Table& t = found.table;
        // The announced port is combined with the sender's address, and that pair identifies the
        // table from here on.
        const QString where = QString::fromStdString(invitation::hostAndPort(
            {found.address.toString().toStdString(), static_cast<int>(t.port), std::string()}));
        // Where it is stands in the line: two tables of one name are told
        // apart by it.
        auto* item = new QListWidgetItem(
            QStringLiteral("%1 — hosted by %2 — %3 of 4 seated, %4 watching, %5 — at %6")
                .arg(QString::fromStdString(t.table),
                     t.host.empty() ? QStringLiteral("nobody yet") : QString::fromStdString(t.host))
                .arg(t.people)
                .arg(t.watchers)
                .arg(t.inGame ? QStringLiteral("in a game") : QStringLiteral("waiting"), where),
            tableList);
        // join reads this host:port text back and passes it through the same address reader as a
        // typed address.
        item->setData(Qt::UserRole, where);
        item->setToolTip(where);
        if (where == chosen) {
            tableList->setCurrentItem(item);
        }
    }
    // Rewritten only while listening, so a finder start error is not overwritten by the list's
    // state.
    if (m_listening) {
        note->setText(
            tableList->count() == 0
                ? QStringLiteral("No table heard yet. Tables announce themselves every "
                                 "two seconds; one beyond this network needs its address.")
                : QStringLiteral("Choose a table, or type an address below."));
    }
}

// A blank name or a blank address only moves focus to the field that is missing. The dialog stays
// open.
void JoinWindow::join() {
    const QString name = nameEdit->text().trimmed();
    if (name.isEmpty()) {
        nameEdit->setFocus();
        return;
    }
    // A typed address wins over the selected row. The row is used only when the field is blank.
    QString where = addressEdit->text().trimmed();
    if (where.isEmpty() && tableList->currentItem() != nullptr) {
        where = tableList->currentItem()->data(Qt::UserRole).toString();
    }
    if (where.isEmpty()) {
        addressEdit->setFocus();
        return;
    }
    // "host:port", a host alone for the table port, IPv6 in brackets, or an
    // invitation link pasted here.
    const invitation::Reading reading = invitation::readAddress(where.toStdString(), m_defaultPort);
    // An address the reader rejects leaves the dialog open, shows the reader's problem in the note
    // and puts focus back in the address field.
    if (!reading.address) {
        note->setText(QString::fromStdString(reading.problem));
        addressEdit->setFocus();
        return;
    }
    const QString address = QString::fromStdString(reading.address->host);
    const auto port = static_cast<quint16>(reading.address->port);
    emit joinRequested(name, address, port);
    accept();
}
