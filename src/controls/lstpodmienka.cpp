/*
 * Sets up a check list over the condition rows of a filter builder. The constructor chooses the
 * fields and the single look, the base class fills the list and handles the ticks, and do_filter
 * and on_check pass the user's actions on to the host.
 */
#include "controls/lstpodmienka.h"

#include "controls/frmedit.h"
#include "schema/environment.h"

#include <QHeaderView>
#include <QMenu>
#include <QStandardItem>
#include <QTreeView>

namespace ravik {

Lstpodmienka::Lstpodmienka(const Context& context, Ofilter& ofilter, QWidget* parent)
    : Listcontrol(context, parent), ofilter_(ofilter) {
    cdaba = ofilter.rows().alias();
    cpolia = pompodm::podm_slk.name();
    chlavpolia = context[e_jazyk] == u"EN" ? "Selected condition" : "Vybraná podmienka";
    cpolecheck = pompodm::pouzit.name();
    cpolebold = pompodm::povinne.name();
    lcicheck = true;
    cpovtyp = "3";
    cmduprav_click = [] {};  // Two quick clicks on a box are two switches.
    // A header emits sectionClicked only when its sections are clickable.
    detail_->header()->setSectionsClickable(true);
    connect(detail_->header(), &QHeaderView::sectionClicked, this,
            [this] { perform([this] { edit_conditions(); }); });
    // Must follow the settings above, which the first fill uses. Called from this constructor, it
    // already reaches this class's decorate.
    init();
}

void Lstpodmienka::decorate(const Cursor& row, QStandardItem& item) const {
    static const QHash<QString, QColor> colours{
        {"H", {128, 64, 64}}, {"B", {0, 0, 192}}, {"G", {0, 255, 0}}, {"R", {255, 0, 0}}};
    // A code without an entry gives an invalid colour, and the item keeps its usual one.
    if (const QColor colour = colours.value(row.get(pompodm::farba)); colour.isValid())
        item.setForeground(colour);
}

void Lstpodmienka::item_check(bool checked, bool is_bold) {
    // The base writes the row first, so the hook finds the new state. It runs after a refused
    // change too.
    Listcontrol::item_check(checked, is_bold);
    if (on_check)
        on_check();
}

void Lstpodmienka::edit_conditions() const {
    if (do_filter)
        do_filter();
}

void Lstpodmienka::ukazvyraz() {
    const Filters joined = ofilter_.vytvorvyraz();
    const Cursor* browsed = context_.workspace.find(ofilter_.calias);
    // The joined expression stands in only when the browsed alias is not found.
    QString in_force = browsed ? browsed->filter() : joined.pfilter;
    e_edit(context_, in_force, "Platný filter", false, this);
}

void Lstpodmienka::fill_item_menu(QMenu& menu) {
    add_entry(menu, "Upraviť", [this] { edit_conditions(); });
    add_host_entries(menu);
    menu.addSeparator();
    add_entry(menu, "Zobraziť výraz filtra", [this] { ukazvyraz(); });
}

}  // namespace ravik
