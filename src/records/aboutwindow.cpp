#include "aboutwindow.h"

#include "cardpictures.h"

#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QPushButton>

AboutWindow::AboutWindow(QWidget* parent) : SideWindow(QStringLiteral("Hearts - About"), parent) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    useTableBackground();
    setFixedSize(304, 174);
    link.address = QStringLiteral("www.orvane.com");
    link.type = WebLink::LinkType::Http;

    auto* layout = new QGridLayout(this);
    m_logo = new QLabel(this);
    // The label gets the picture's size now, so the grid reserves room before firstShow sets the
    // pixmap.
    m_logo->setFixedSize(cardpictures::boardSize(cardpictures::Picture::Logo));
    m_logo->installEventFilter(this);
    m_logo->setCursor(Qt::PointingHandCursor);
    layout->addWidget(m_logo, 0, 0, 4, 1);
    layout->addWidget(new QLabel(QStringLiteral("<b>Hearts</b> by Orvane Software"), this), 0, 1, 1,
                      2);
    auto* versionLine = new QLabel(QStringLiteral("Version"), this);
    layout->addWidget(versionLine, 1, 1);
    version = new QLabel(QString::fromLatin1(kVersion), this);
    version->setObjectName(QStringLiteral("version"));
    // The version and the ".5" label sit with zero spacing in one row, so they read as a single
    // red number.
    auto* build = new QLabel(QStringLiteral(".5"), this);
    for (QLabel* red : {version, build}) {
        red->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    }
    auto* versionBox = new QHBoxLayout;
    versionBox->setSpacing(0);
    versionBox->addWidget(version);
    versionBox->addWidget(build);
    versionBox->addStretch();
    layout->addLayout(versionBox, 1, 2);
    auto* year = new QLabel(QStringLiteral("(c) 2001-%1").arg(QDate::currentDate().year()), this);
    year->setObjectName(QStringLiteral("yearLabel"));
    layout->addWidget(year, 2, 1, 1, 2);
    // The href is never read: linkActivated calls openLink, which opens link whatever the anchor
    // says.
    linkLabel = new QLabel(QStringLiteral("<a href=\"x\">%1</a>").arg(link.address), this);
    linkLabel->setObjectName(QStringLiteral("linkLabel"));
    linkLabel->setCursor(Qt::PointingHandCursor);
    connect(linkLabel, &QLabel::linkActivated, this, [this] { openLink(); });
    layout->addWidget(linkLabel, 3, 1, 1, 2);
    auto* done = new QPushButton(QStringLiteral("Done"), this);
    connect(done, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(done, 4, 2);
}

void AboutWindow::firstShow() {
    // The logo is drawn at the window's device pixel ratio, so it matches the screen's pixel
    // density.
    m_logo->setPixmap(cardpictures::board(cardpictures::Picture::Logo, devicePixelRatioF()));
}

bool AboutWindow::eventFilter(QObject* watched, QEvent* event) {
    // The press is consumed after hiding; all other events go on to SideWindow.
    if (watched == m_logo && event->type() == QEvent::MouseButtonPress) {
        hide();
        return true;
    }
    return SideWindow::eventFilter(watched, event);
}
