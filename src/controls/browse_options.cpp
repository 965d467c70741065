/*
 * Carries the browse window's settings between `BrowseOptions` and a section of the user's
 * settings, and lets the user change some of them. `each_property` is the one list of names and
 * members; reading and writing both go through it, so a property added there is both loaded and
 * saved.
 */
#include "controls/browse_options.h"

#include "frame/rwpropini.h"
#include "hlavna/frm_dialog.h"

namespace ravik {
namespace {

/// `czozprop`: calls `visit` with each remembered property and its name.
void each_property(auto& options, auto visit) {
    // The texts are the names under which the values are stored, so renaming one loses what users
    // have saved under it.
    visit("npredelh", options.npredelh);
    visit("grdpolia", options.grdpolia);
    visit("grdvelkost", options.grdvelkost);
    visit("ngridlines", options.ngridlines);
    visit("lautprepvelkpoli", options.lautprepvelkpoli);
    visit("lciautzapisini", options.lciautzapisini);
    visit("lcizobrazfilter", options.lcizobrazfilter);
    visit("lcizobrazoletree", options.lcizobrazoletree);
    visit("grdrecordmark", options.grdrecordmark);
}

Settings by_name(const BrowseOptions& options) {
    Settings properties;
    each_property(options,
                  [&](const char* name, const auto& value) { properties.set(name, value); });
    return properties;
}

}  // namespace

void BrowseOptions::read(const Context& context, const QString& section) {
    // The present values go in first, which gives the reader each name to look for and the lookup
    // below an entry for each member.
    Settings properties = by_name(*this);
    O_rwpropini(context).nacitprop(section, properties, properties.names().join(';'));
    each_property(*this, [&]<class T>(const char* name, T& value) {
        value = properties.find(name)->as<T>();
    });
}

void BrowseOptions::write(const Context& context, const QString& section) const {
    const Settings properties = by_name(*this);
    O_rwpropini(context).zapisprop(section, properties, properties.names().join(';'));
}

bool e_browini(const Context& context, BrowseOptions& options, QWidget* parent) {
    // The dialog works on a copy, so cancelling leaves `options` as it was.
    BrowseOptions chosen = options;
    bool lines = chosen.ngridlines != 0;
    bool own_columns = false;
    // The pointers lead into `chosen` and the two locals above, which are declared before the
    // dialog and so outlive it.
    const std::pair<const char*, bool*> switches[] = {
        {"Prispôsobiť stĺpce šírke okna", &chosen.lautprepvelkpoli},
        {"Kresliť mriežku", &lines},
        {"Značka aktuálneho záznamu", &chosen.grdrecordmark},
        {"Pri zatvorení si zapamätať nastavenie", &chosen.lciautzapisini},
        {"Vrátiť pôvodné stĺpce", &own_columns},
    };
    Frm_dialog dialog(context, "Možnosti zoznamu", parent);
    for (const auto& [caption, value] : switches)
        dialog.add(dialog.fields().variable(caption, *value, new Chkcheckbox(caption)).widget);
    dialog.add_ok();
    dialog.add_cancel();
    if (!dialog.run())
        return false;
    // The tick box knows just on and off, so a stored 2 comes back as 1 once the dialog is
    // confirmed.
    chosen.ngridlines = lines;
    if (own_columns)
        chosen.grdpolia.clear();
    options = chosen;
    return true;
}

}  // namespace ravik
