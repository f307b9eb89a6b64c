/*
 * Builds the help window as a column of topic buttons beside a caption and a stack of text pages,
 * one page per entry in buttons, with each page and its caption kept in maps keyed by the topic
 * tag. A button's click calls showTopic with its tag. showTopic takes the page through page(),
 * which fills it with helpPage's HTML the first time it is asked for, so a page never opened is
 * never built.
 */
#include "helpwindow.h"

#include "cardpictures.h"
#include "helppages.h"

#include <QDate>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

HelpWindow::HelpWindow(QWidget* parent) : SideWindow(QStringLiteral("Hearts - Help File"), parent) {
    useTableBackground();
    resize(564, 422);

    auto* layout = new QHBoxLayout(this);
    auto* side = new QVBoxLayout;
    using namespace helptopic;
    // This order is the order of the buttons down the side panel, not the order of the tags.
    const std::pair<int, const char*> buttons[] = {{kOverview, "Overview"},
                                                   {kConnecting, "Connecting"},
                                                   {kGamePlay, "Game Play"},
                                                   {kKeys, "Keys"},
                                                   {kLevels, "Computer Players"},
                                                   {kScoring, "Scoring"},
                                                   {kDocumentation, "Documentation"},
                                                   {kLicense, "License"},
                                                   {kLobby, "The Lobby"}};
    auto* main = new QVBoxLayout;
    captionLabel = new QLabel(QStringLiteral("Overview"), this);
    captionLabel->setObjectName(QStringLiteral("captionLabel"));
    QFont captionFont = captionLabel->font();
    captionFont.setBold(true);
    captionFont.setPixelSize(16);
    captionLabel->setFont(captionFont);
    main->addWidget(captionLabel);
    m_stack = new QStackedWidget(this);
    for (const auto& [tag, caption] : buttons) {
        auto* button = new QPushButton(QString::fromLatin1(caption), this);
        // The tag is copied in by an init-capture because a structured binding cannot be captured
        // directly before C++20.
        connect(button, &QPushButton::clicked, this, [this, tag = tag] { showTopic(tag); });
        side->addWidget(button);
        auto* memo = new QTextBrowser(m_stack);
        // Named by tag, for example "page7" for Keys, so a page can be found by its object name.
        memo->setObjectName(QStringLiteral("page%1").arg(tag));
        memo->setAccessibleName(QStringLiteral("Help: ") + QString::fromLatin1(caption));
        memo->setFrameShape(QFrame::NoFrame);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        QPalette memoPalette = memo->palette();
        memoPalette.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xD7));
        memo->setPalette(memoPalette);
        m_stack->addWidget(memo);
        m_pages[tag] = memo;
        m_captions[tag] = QString::fromLatin1(caption);
    }
    side->addSpacing(12);
    auto* about = new QPushButton(QStringLiteral("About"), this);
    connect(about, &QPushButton::clicked, this, &HelpWindow::aboutRequested);
    side->addWidget(about);
    auto* done = new QPushButton(QStringLiteral("Done"), this);
    connect(done, &QPushButton::clicked, this, &QWidget::hide);
    side->addWidget(done);
    side->addStretch();
    side->addWidget(new QLabel(
        QStringLiteral("Hearts by Orvane\nSoftware\n(c) 2001-%1").arg(QDate::currentDate().year()),
        this));
    layout->addLayout(side);
    main->addWidget(m_stack, 1);
    layout->addLayout(main, 1);
    // Tag 1 is Overview, which matches the caption set above, and this call also loads that page's
    // text now.
    showTopic(1);
}

QTextBrowser* HelpWindow::page(int tag) {
    // at() throws std::out_of_range for a tag with no button, rather than inserting a null page.
    QTextBrowser* memo = m_pages.at(tag);
    // An empty document means the page was never filled, so helpPage runs once per page.
    if (memo->document()->isEmpty()) {
        memo->setHtml(helpPage(tag));
    }
    return memo;
}

void HelpWindow::showTopic(int tag) {
    m_stack->setCurrentWidget(page(tag));
    captionLabel->setText(m_captions.at(tag));
}

QTextBrowser* HelpWindow::currentPage() const {
    // The cast holds because the constructor adds only QTextBrowser pages to the private stack.
    return static_cast<QTextBrowser*>(m_stack->currentWidget());
}
