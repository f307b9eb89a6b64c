/*
 * Builds View > Table and the pace menu as exclusive action groups, and turns the checked items
 * into a theme, a board style and a Pace. A player's click fires triggered, which applies the look
 * or emits paceChanged, and then emits changed so the options are saved. apply() sets the items
 * with setChecked, which fires no triggered, so it applies the look and emits paceChanged itself.
 * fill() writes the same choices back. Colour items line up by index with kColours, and round
 * items with kRoundSeconds.
 */
#include "tablelookmenu.h"

#include "board.h"
#include "settings.h"
#include "tablearea.h"

#include <QActionGroup>
#include <QApplication>
#include <QEvent>
#include <QPalette>

namespace {

// The names kept in settings, in the same order as the colour items.
constexpr std::array<const char*, 3> kColours{"desktop", "light", "dark"};

// Items of a menu of which one is chosen, the first at the start.
template <std::size_t N>
std::array<QAction*, N> choices(QMenu* menu, const std::array<const char*, N>& names,
                                QObject* owner) {
    auto* group = new QActionGroup(owner);
    std::array<QAction*, N> items{};
    for (std::size_t i = 0; i < N; ++i) {
        // Each item goes into the menu and into the group, which makes the items exclusive; the
        // owner owns the group.
        items[i] = group->addAction(menu->addAction(QString::fromLatin1(names[i])));
        items[i]->setCheckable(true);
    }
    // The first item starts checked, so each group begins with a choice made.
    items[0]->setChecked(true);
    return items;
}

} // namespace

TableLookMenu::TableLookMenu(QMenu* view, QMenu* paceMenu, Parts parts, QObject* parent)
    : QObject(parent), m_parts(parts) {
    QMenu* table = view->addMenu(QStringLiteral("T&able"));
    const auto styles = choices<2>(table, {"&Card Table", "C&lassic Table"}, this);
    cardTableAction = styles[0];
    classicTableAction = styles[1];
    table->addSeparator();
    colourItems = choices<3>(table, {"Colours as the &Desktop", "L&ight Felt", "Dar&k Felt"}, this);
    for (QAction* item :
         {cardTableAction, classicTableAction, colourItems[0], colourItems[1], colourItems[2]}) {
        // triggered comes only from the player, not from setChecked in apply(), so changed always
        // marks a player's choice.
        connect(item, &QAction::triggered, this, [this] {
            applyLook();
            emit changed();
        });
    }
    toolbarAction = view->addAction(QStringLiteral("Tool&bar"));
    toolbarAction->setCheckable(true);
    toolbarAction->setChecked(true);
    // toggled follows both the player and apply(), so the toolbar shows either way; changed
    // follows only the player's click.
    connect(toolbarAction, &QAction::toggled, this, &TableLookMenu::toolbarShown);
    connect(toolbarAction, &QAction::triggered, this, &TableLookMenu::changed);

    QMenu* pace = paceMenu;
    pace->addSection(QStringLiteral("A Taken Trick Stays"));
    const auto tricks =
        choices<2>(pace, {"As Long as the &Computer Speed", "Until a Click or a &Key"}, this);
    trickSpeedAction = tricks[0];
    trickClickAction = tricks[1];
    pace->addSection(QStringLiteral("A Round's Scores Stay"));
    roundItems = choices<3>(pace, {"Until &Continue", "&5 Seconds", "&10 Seconds"}, this);
    for (QAction* item :
         {trickSpeedAction, trickClickAction, roundItems[0], roundItems[1], roundItems[2]}) {
        connect(item, &QAction::triggered, this, [this] {
            emit paceChanged();
            emit changed();
        });
    }
    // Gives the area and the board a theme from the default items before any settings arrive.
    applyLook();
    // The board hears of a new desktop palette like every widget that keeps
    // the application's.
    m_parts.board.installEventFilter(this);
}

bool TableLookMenu::eventFilter(QObject* watched, QEvent* event) {
    // Only a felt that follows the desktop reacts; light or dark felt ignores palette changes.
    if (watched == &m_parts.board && event->type() == QEvent::PaletteChange &&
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
    // A window colour with lightness below 128 (of 255) counts as a dark desktop: lightness 40
    // picks the dark felt, 230 the light one.
    const bool darkDesktop = QApplication::palette().color(QPalette::Window).lightness() < 128;
    return darkDesktop ? TableTheme::feltDark() : TableTheme::feltLight();
}

QString TableLookMenu::colours() const {
    for (std::size_t i = 0; i < colourItems.size(); ++i) {
        if (colourItems[i]->isChecked()) {
            return QString::fromLatin1(kColours[i]);
        }
    }
    // With no colour item checked, "desktop" is used.
    return QString::fromLatin1(kColours[0]);
}

void TableLookMenu::applyLook() {
    const bool classic = classicTableAction->isChecked();
    const TableTheme theme = themeFor(colours(), classic);
    for (QAction* item : colourItems) {
        // The classic table has a single look, so the colour choices are disabled while it is
        // chosen.
        item->setEnabled(!classic);
    }
    m_parts.area.setTheme(theme);
    m_parts.board.setStyle(classic ? boardlayout::Style::Classic : boardlayout::Style::Felt, theme);
}

TableLookMenu::Pace TableLookMenu::pace() const {
    Pace pace;
    pace.trickUntilClick = trickClickAction->isChecked();
    for (std::size_t i = 0; i < roundItems.size(); ++i) {
        // The checked item's index picks the seconds: the second item gives kRoundSeconds[1] = 5.
        // If none is checked, roundSeconds stays 0.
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
        // A saved number other than 0, 5 or 10 matches no item here.
        roundItems[i]->setChecked(settings.roundScoresSeconds == kRoundSeconds[i]);
    }
    // setChecked fires none of the items' triggered handlers, so the look and the pace are pushed
    // here. changed is not emitted, as this only restores saved choices.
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
