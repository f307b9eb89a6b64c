#pragma once

#include "tablediscovery.h"

#include <QDialog>
#include <QTimer>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// File > "Join a Table…": the player's name, the tables heard on the local
// network, and an address for a table beyond it.
class JoinWindow : public QDialog {
    Q_OBJECT
public:
    JoinWindow(TableFinder::Options finderOptions, quint16 defaultPort, QWidget* parent = nullptr);
    void setPlayerName(const QString& name);
    // Fills the address from an invitation link and asks for the name;
    // a link that cannot be used is said in the note, and false answered.
    bool showInvitation(const QString& link);

    QLineEdit* nameEdit = nullptr;
    QListWidget* tableList = nullptr;
    QLineEdit* addressEdit = nullptr;
    QLabel* note = nullptr;
    QPushButton* joinButton = nullptr;
    TableFinder& finder() { return m_finder; }

signals:
    void joinRequested(const QString& playerName, const QString& address, quint16 port);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillList();
    void join();

    TableFinder m_finder;
    QTimer m_refill;
    quint16 m_defaultPort;
    bool m_listening = false;
};
