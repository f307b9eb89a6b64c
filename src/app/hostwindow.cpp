/*
 * Builds the Host a Table dialog and keeps its invitation link in step with the address the host
 * is given. The constructor lays out the name fields, the announce and router boxes and the
 * invitation area. It wires the Host button to emit hostRequested and then switch to the hosting
 * view. setTableAddress stores host, port and whether that is the router's outside address.
 * showInvitation rebuilds the link and the address note from that state and the current table
 * name, so the link changes as the table name is typed. setFormOpen, showHosting and showForm move
 * the dialog between the editable form and the hosting view.
 */
#include "hostwindow.h"

#include "playernamefield.h"

#include "invitation.h"
#include "launcher.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

HostWindow::HostWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("hostWindow"));
    // Room for an invitation link and the router's words.
    setMinimumWidth(560);
    setWindowTitle(QStringLiteral("Host a Table"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    nameEdit = playerNameField(this);
    tableEdit = playerNameField(this);
    form->addRow(QStringLiteral("&Your name:"), nameEdit);
    form->addRow(QStringLiteral("&Table name:"), tableEdit);
    layout->addLayout(form);
    announceBox = new QCheckBox(QStringLiteral("&Announce the table on the local network"), this);
    announceBox->setChecked(true);
    layout->addWidget(announceBox);
    routerBox = new QCheckBox(
        QStringLiteral("&Open my router for friends elsewhere (UPnP, NAT-PMP)"), this);
    routerBox->setToolTip(QStringLiteral("Asks your home router to forward the table's port to "
                                         "this computer while the table runs; nothing is asked "
                                         "without this."));
    layout->addWidget(routerBox);
    routerLabel = new QLabel(this);
    routerLabel->setObjectName(QStringLiteral("routerLabel"));
    routerLabel->setWordWrap(true);
    routerLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Stays hidden until showHosting (only with the router box ticked) or showRouter makes it
    // visible.
    routerLabel->hide();
    layout->addWidget(routerLabel);
    auto* invitation = new QFormLayout;
    invitationEdit = new QLineEdit(this);
    invitationEdit->setObjectName(QStringLiteral("invitationEdit"));
    invitationEdit->setReadOnly(true);
    invitationEdit->setAccessibleName(QStringLiteral("Invitation link"));
    invitation->addRow(QStringLiteral("Invitation:"), invitationEdit);
    addressLabel = new QLabel(this);
    addressLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    addressLabel->setWordWrap(true);
    invitation->addRow(QStringLiteral("Address:"), addressLabel);
    layout->addLayout(invitation);
    copyButton = new QPushButton(QStringLiteral("&Copy Invitation"), this);
    copyButton->setToolTip(QStringLiteral("Copies the invitation link; a friend who clicks it "
                                          "joins this table."));
    layout->addWidget(copyButton, 0, Qt::AlignLeft);
    // The copy button is disabled while there is no host, so the link copied here is never empty.
    // The confirmation replaces the usual address note until the next showInvitation call, which
    // comes from a table-name change or a new address.
    connect(copyButton, &QPushButton::clicked, this, [this] {
        QGuiApplication::clipboard()->setText(invitationLink());
        addressLabel->setText(plainAddress() + QStringLiteral(" \u2014 the invitation is copied."));
    });
    // The link carries the table name, so every change to the table field, typed or set in code,
    // rebuilds it.
    connect(tableEdit, &QLineEdit::textChanged, this, &HostWindow::showInvitation);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    hostButton = buttons->addButton(QStringLiteral("&Host"), QDialogButtonBox::AcceptRole);
    hostButton->setDefault(true);
    layout->addWidget(buttons);
    // textChanged also fires for setText, so a player name filled in by setPlayerName sets the
    // default table name too.
    connect(nameEdit, &QLineEdit::textChanged, this, &HostWindow::defaultTableName);
    // textEdited fires only for the user's own typing. The setText in defaultTableName therefore
    // never marks the name as typed, but the first keystroke in the table field stops it following
    // the player's name for good.
    connect(tableEdit, &QLineEdit::textEdited, this, [this] { m_tableNameTyped = true; });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The dialog is never accepted here: it stays open and turns into the hosting view. A blank
    // player name only moves focus back to that field. A blank table name falls back to the
    // player's name, so "Ann" gives "Ann's table".
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        const QString name = nameEdit->text().trimmed();
        if (name.isEmpty()) {
            nameEdit->setFocus();
            return;
        }
        const QString table = tableEdit->text().trimmed();
        emit hostRequested(name, table.isEmpty() ? name + QStringLiteral("'s table") : table,
                           announceBox->isChecked(), routerBox->isChecked());
        showHosting();
    });
}

void HostWindow::setPlayerName(const QString& name) {
    nameEdit->setText(name);
}

// m_public decides which of the note's wordings showInvitation uses.
void HostWindow::setTableAddress(const QString& host, quint16 port, bool routerAddress) {
    m_host = host;
    m_port = port;
    m_public = routerAddress;
    showInvitation();
}

QString HostWindow::invitationLink() const {
    // With no host there is no link. showInvitation then shows an empty field and the "no network
    // address" note.
    if (m_host.isEmpty()) {
        return QString();
    }
    QString table = tableEdit->text().trimmed();
    // The same fallback as the Host button, so the link names the table that would actually be
    // hosted.
    if (table.isEmpty()) {
        table = nameEdit->text().trimmed() + QStringLiteral("'s table");
    }
    return QString::fromStdString(
        invitation::linkTo({m_host.toStdString(), m_port, table.toStdString()}));
}

// The empty table name leaves the name out, giving just host and port in the invitation module's
// form.
QString HostWindow::plainAddress() const {
    return m_host.isEmpty() ? QString()
                            : QString::fromStdString(invitation::hostAndPort(
                                  {m_host.toStdString(), m_port, std::string()}));
}

void HostWindow::showInvitation() {
    invitationEdit->setText(invitationLink());
    // Scrolls back to the start, so a link longer than the field shows its beginning rather than
    // its end.
    invitationEdit->setCursorPosition(0);
    copyButton->setEnabled(!m_host.isEmpty());
    // There are three notes. With no address, nothing can be offered. With the router's address,
    // anyone can join. With a local address, the note warns that outside friends need the port
    // forwarded; for port 7772 it says "forward TCP port 7772".
    if (m_host.isEmpty()) {
        addressLabel->setText(
            QStringLiteral("This computer has no network address friends could reach."));
    } else if (m_public) {
        addressLabel->setText(plainAddress() +
                              QStringLiteral(" \u2014 the router's address: friends anywhere "
                                             "join here."));
    } else {
        addressLabel->setText(plainAddress() +
                              QStringLiteral(" \u2014 friends on this network join here; from "
                                             "elsewhere, the router must forward TCP port %1 "
                                             "to this computer.")
                                  .arg(m_port));
    }
    // The notes wrap and differ in length, so the dialog is resized to fit the new text.
    adjustSize();
}

void HostWindow::setAnnounce(bool on) {
    announceBox->setChecked(on);
}

void HostWindow::setOpenRouter(bool on) {
    routerBox->setChecked(on);
}

void HostWindow::setFormOpen(bool open) {
    // Each pointer is cast to QWidget so that the braced list has one element type and can be
    // looped over.
    for (QWidget* field : {static_cast<QWidget*>(nameEdit), static_cast<QWidget*>(tableEdit),
                           static_cast<QWidget*>(announceBox), static_cast<QWidget*>(routerBox)}) {
        field->setEnabled(open);
    }
    hostButton->setVisible(open);
    // The button box is not kept in a member, so it is found among the children. While hosting,
    // its Cancel button reads Close.
    if (auto* buttons = findChild<QDialogButtonBox*>()) {
        buttons->button(QDialogButtonBox::Cancel)
            ->setText(open ? QStringLiteral("Cancel") : QStringLiteral("Close"));
    }
}

void HostWindow::showHosting() {
    setFormOpen(false);
    routerLabel->setVisible(routerBox->isChecked());
    // Uses the port last given to setTableAddress.
    routerLabel->setText(QStringLiteral("Asking the router to open TCP port %1\u2026").arg(m_port));
    copyButton->setFocus();
}

void HostWindow::showForm() {
    setFormOpen(true);
    routerLabel->hide();
}

// Shows the router's sentence, followed by any global IPv6 address. A non-empty public address
// replaces the shown one and is marked as the router's, which switches the note to "friends
// anywhere". The port stays as last set.
void HostWindow::showRouter(const QString& sentence, const QString& publicAddress) {
    routerLabel->show();
    QString text = sentence;
    const QString ipv6 = Launcher::globalIpv6Address();
    if (!ipv6.isEmpty()) {
        text += QStringLiteral(" This computer also has the IPv6 address %1, which friends with "
                               "IPv6 reach without the router.")
                    .arg(ipv6);
    }
    routerLabel->setText(text);
    if (!publicAddress.isEmpty()) {
        setTableAddress(publicAddress, m_port, true);
    }
    adjustSize();
}

void HostWindow::defaultTableName() {
    // The table name follows only until the user types in it. An empty player name clears the
    // table name rather than leaving a bare "'s table".
    if (!m_tableNameTyped) {
        const QString name = nameEdit->text().trimmed();
        tableEdit->setText(name.isEmpty() ? QString() : name + QStringLiteral("'s table"));
    }
}
