#pragma once

#include <QFrame>

class LinkKeeper;
class QLabel;
class QPushButton;

// A band across the top of the table while the link to the host is not
// fine: what the copy is doing about it, with a Cancel while it connects
// again.
class LinkBar : public QFrame {
    Q_OBJECT
public:
    LinkBar(LinkKeeper& keeper, QWidget* parent);

private:
    void follow();
    void place();
    bool eventFilter(QObject* watched, QEvent* event) override;

    LinkKeeper& m_keeper;
    QLabel* m_text;
    QPushButton* m_cancel;
};
