#include "tablelookmenu.h"

#include "board.h"
#include "settings.h"
#include "tablearea.h"

#include <QActionGroup>
#include <QApplication>
#include <QEvent>
#include <QPalette>

namespace {

constexpr std::array<const char*, 3> kColours{"desktop", "light", "dark"};

// A group of checkable items of which one is chosen.
QActionGroup* exclusive(QObject* parent, std::initializer_list<QAction*> items) {
    auto* group = new QActionGroup(parent);
    for (QAction* item : items) {
        item->setCheckable(true);
        group->addAction(item);
    }
    return group;
}

} // namespace

TableLookMenu::TableLookMenu(QMenu* view, QMenu* paceMenu, Parts parts, QObject* parent)
    : QObject(parent), m_parts(parts) {
    QMenu* table = view->addMenu(QStringLiteral("T&able"));
    cardTableAction = table->addAction(QStringLiteral("&Card Table"));
    classicTableAction = table->addAction(QStringLiteral("C&lassic Table"));
    exclusive(this, {cardTableAction, classicTableAction});
    cardTableAction->setChecked(true);
    table->addSeparator();
    static constexpr std::array<const char*, 3> kColourNames{"Colours as the &Desktop",
                                                             "L&ight Felt", "Dar&k Felt"};
    for (std::size_t i = 0; i < colourItems.size(); ++i) {
        colourItems[i] = table->addAction(QString::fromLatin1(kColourNames[i]));
    }
    exclusive(this, {colourItems[0], colourItems[1], colourItems[2]});
    colourItems[0]->setChecked(true);
    for (QAction* item :
         {cardTableAction, classicTableAction, colourItems[0], colourItems[1], colourItems[2]}) {
        connect(item, &QAction::triggered, this, [this] {
            applyLook();
            emit changed();
        });
    }
    toolbarAction = view->addAction(QStringLiteral("Tool&bar"));
    toolbarAction->setCheckable(true);
    toolbarAction->setChecked(true);
    connect(toolbarAction, &QAction::toggled, this, &TableLookMenu::toolbarShown);
    connect(toolbarAction, &QAction::triggered, this, &TableLookMenu::changed);

    QMenu* pace = paceMenu;
    pace->addSection(QStringLiteral("A Taken Trick Stays"));
    trickSpeedAction = pace->addAction(QStringLiteral("As Long as the &Computer Speed"));
    trickClickAction = pace->addAction(QStringLiteral("Until a Click or a &Key"));
    exclusive(this, {trickSpeedAction, trickClickAction});
    trickSpeedAction->setChecked(true);
    pace->addSection(QStringLiteral("A Round's Scores Stay"));
    static constexpr std::array<const char*, 3> kRoundNames{"Until &Continue", "&5 Seconds",
                                                            "&10 Seconds"};
    for (std::size_t i = 0; i < roundItems.size(); ++i) {
        roundItems[i] = pace->addAction(QString::fromLatin1(kRoundNames[i]));
    }
    exclusive(this, {roundItems[0], roundItems[1], roundItems[2]});
    roundItems[0]->setChecked(true);
    for (QAction* item :
         {trickSpeedAction, trickClickAction, roundItems[0], roundItems[1], roundItems[2]}) {
        connect(item, &QAction::triggered, this, [this] {
            emit paceChanged();
            emit changed();
        });
    }
    applyLook();
    qApp->installEventFilter(this);
}

bool TableLookMenu::eventFilter(QObject* watched, QEvent* event) {
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange &&
        colourItems[0]->isChecked()) {
        applyLook();
    }
    return QObject::eventFilter(watched, event);
}

TableTheme TableLookMenu::themeFor(const QString& colours, bool classic) {
    if (classic) {
        return TableTheme::classic();
    }
    if (colours == QLatin1String("light")) {
        return TableTheme::feltLight();
    }
    if (colours == QLatin1String("dark")) {
        return TableTheme::feltDark();
    }
    const bool darkDesktop = QApplication::palette().color(QPalette::Window).lightness() < 128;
    return darkDesktop ? TableTheme::feltDark() : TableTheme::feltLight();
}

QString TableLookMenu::colours() const {
    for (std::size_t i = 0; i < colourItems.size(); ++i) {
        if (colourItems[i]->isChecked()) {
            return QString::fromLatin1(kColours[i]);
        }
    }
    return QString::fromLatin1(kColours[0]);
}

void TableLookMenu::applyLook() {
    const bool classic = classicTableAction->isChecked();
    const TableTheme theme = themeFor(colours(), classic);
    for (QAction* item : colourItems) {
        item->setEnabled(!classic);
    }
    m_parts.area.setTheme(theme);
    m_parts.board.setStyle(classic ? boardlayout::Style::Classic : boardlayout::Style::Felt, theme);
}

TableLookMenu::Pace TableLookMenu::pace() const {
    Pace pace;
    pace.trickUntilClick = trickClickAction->isChecked();
    for (std::size_t i = 0; i < roundItems.size(); ++i) {
        if (roundItems[i]->isChecked()) {
            pace.roundSeconds = kRoundSeconds[i];
        }
    }
    return pace;
}

void TableLookMenu::apply(const Settings& settings) {
    (settings.classicTable ? classicTableAction : cardTableAction)->setChecked(true);
    for (std::size_t i = 0; i < colourItems.size(); ++i) {
        colourItems[i]->setChecked(settings.tableColours == QLatin1String(kColours[i]));
    }
    toolbarAction->setChecked(settings.toolbar);
    (settings.trickStaysUntilClick ? trickClickAction : trickSpeedAction)->setChecked(true);
    for (std::size_t i = 0; i < roundItems.size(); ++i) {
        roundItems[i]->setChecked(settings.roundScoresSeconds == kRoundSeconds[i]);
    }
    applyLook();
    emit paceChanged();
}

void TableLookMenu::fill(Settings& settings) const {
    settings.classicTable = classicTableAction->isChecked();
    settings.tableColours = colours();
    settings.toolbar = toolbarAction->isChecked();
    const Pace chosen = pace();
    settings.trickStaysUntilClick = chosen.trickUntilClick;
    settings.roundScoresSeconds = chosen.roundSeconds;
}
