#pragma once

#include "data/record_form.h"
#include "forms/order_host.h"
#include "forms/order_profile.h"
#include "forms/portal.h"
#include "schema/order_codes.h"
#include "schema/serviini.h"
#include "schema/zakazka.h"

#include <QSet>

namespace ravik {

/// What the order's guarantor asks for. The guarantor's rule sets it.
struct GuarantorTerms {
    int npocdnigar = 30;     ///< Days from the complaint to the deadline.
    QString clangtlac;       ///< The language suffix of its service sheet.
    QString cprgkvyrcis;     ///< Its routine that verifies serial numbers.
    QString ccodeiris;       ///< The letter of its set of repair codes.
    bool lprepkm = false;    ///< Transport is counted in kilometres.
    bool lk2rokzar = false;  ///< It wants to be called in the second year of warranty.
    Portal portal = Portal::Eacem;
    QString csendatt;   ///< The caption of the portal's attachment dialog.
    QString sonar_url;  ///< The order's address in the 3C portal's Sonar.
};

/// All that the form knows of one order besides its row. It starts afresh at add, copy, edit,
/// cancel, a successful save and a move, so nothing of one order can act on the next.
struct EditFlags {
    bool is_new = false;  ///< The order is being added, or was until the save.
    GuarantorTerms terms;
    bool lexistzar = false;             ///< The serial number stands in an earlier order.
    bool lvolatgar = false;             ///< The guarantor must be called first.
    bool lpoviniris = false;            ///< The IRIS code is mandatory.
    bool limeipov = false;              ///< The device's identifier is mandatory.
    bool lpart_emsend = false;          ///< The partner agrees to e-mail notices.
    bool ltlexport = false;             ///< Send the sheet by e-mail after the save.
    bool ltlachned = false;             ///< Print the sheet after the save.
    bool may_edit_repair_text = false;  ///< Even while the order is only shown.
    int days = 0;                       ///< The days to the deadline, as their field shows them.
    QString statusopr;                  ///< The progress status, as its field shows it.
    QString ptext;                      ///< A note typed before the order exists.
    QString id_poz;                     ///< The service request that the order is made from.
    QString lump_sum_preset_for;    ///< The guarantor and type for which the lump sum was preset.
    std::optional<Record> odudaje;  ///< Its row of `v_zakaz_dudaje`, which the save stores.
    /// An unfinished order, without a priority and an intake date, which the field checks treat as
    /// a new one. Only a configuration that completes such orders sets it.
    bool lkontnew = false;
    QString clocidold;  ///< Where the device was when the order became current or editing began.
    /// The warranty status that the sale date's check found: " " none, "OK", "1M", "RI", "RO".
    QString statuszar = " ";

    Decimal nmzdaprij, nmzdavydaj;  ///< The intake's and the issue's share of the warranty price.
};

/// The order form without its window: the buffered row, the mode, the flags and the state of each
/// control. The profile supplies every rule; widgets only mirror the session.
///
/// Rules read other rows through `database()` and never move `row()`, which holds the entries.
class OrderSession : public RecordForm {
public:
    /// The context's workspace is this form's own; `host` must outlive the session.
    OrderSession(const Context& context, OrderHost& host, OrderProfile profile = plain_profile());

    bool Init(Opening cinnost = Opening::Show, const Value& key = {}) override;
    bool uloz() override;
    bool vymaz() override;
    /// Starts editing with only these fields enabled.
    bool uprava_only(const ControlIds& fields);
    /// Brings every control up to date with the row, and calls `on_change`.
    void refresh();

    // What the window calls.

    const ControlStates& controls() const { return controls_; }
    Value value(const ControlId& id) const;
    /// Stores a field's value and runs no rule.
    void write(const ControlId& id, const Value& value);
    /// Runs a field's rule, as when it is left. False when the value is refused.
    bool check(const ControlId& id, bool changed = false);
    /// Both of these; a refused value is taken back.
    bool enter(const ControlId& id, const Value& value);
    /// Presses a button, or F2 in a field. False when the profile gives it nothing to do.
    bool press(const ControlId& id);

    // The order.

    template <class T>
    T get(const Column<T>& column) const {
        return row().get(column);
    }
    bool empty(const ColumnInfo& column) const { return row().empty(column); }
    /// Enters a value on a rule's behalf. While the order is only shown it does nothing.
    template <class T>
    void put(const Column<T>& column, std::type_identity_t<T> value) {
        put({Cell(column, std::move(value))});
    }
    void put(const Record& values);
    /// Enters the values and commits the row with all its entries, over other people's changes. An
    /// order that is being added keeps them for its save. Throws `Error` on a read-only form.
    void store_at_once(const Record& values);

    QString number() const { return get(zakazka::zakazka).trimmed(); }
    QString type() const { return get(zakazka::typopravy); }
    QString state() const { return get(zakazka::stav); }
    QDate intake_day() const { return get(zakazka::datum).date(); }
    bool is_warranty() const { return profile_.is_warranty(type()); }
    /// Being added, or an unfinished order being completed: the field checks treat both as new.
    bool counts_as_new() const { return lcipridaj || flags.lkontnew; }
    /// An order of material has no device; every other repair type has one.
    bool has_device() const { return type() != repair_type::material; }
    /// The progress status, the first character of `priorita`, as a number; a letter counts as 0.
    int progress_number() const;
    /// The second character of `priorita` that the repair type calls for.
    QString priority_digit() const;
    /// The row of the order's guarantor in `v_garant`.
    std::optional<Record> guarantor() const;
    /// The answer of the guarantor's routine `cprgkvyrcis`, found by its name among the program's,
    /// to these arguments; 0 for none. Nothing when no routine answers to the name, or it fails.
    std::optional<int> ask_guarantor(const Values& arguments);
    /// What the centre list shows: `stredisko` in a service network, otherwise `id_servis`.
    const Column<QString>& centre_column() const;
    bool has_own_centres() const;

    // The controls.

    ControlState control(const ControlId& id) const;
    bool is_shown(const ControlId& id) const { return control(id).visible; }
    void show(const ControlIds& ids, bool visible = true);
    void hide(const ControlIds& ids) { show(ids, false); }
    /// A field that the user's technician row locks stays disabled. Whatever is said here, the
    /// window lets no field of the order be changed while it is only shown.
    void enable(const ControlIds& ids, bool enabled = true);
    void disable(const ControlIds& ids) { enable(ids, false); }
    void set_caption(const ControlId& id, const QString& caption);
    void set_tone(const ControlId& id, Tone tone);
    void set_tooltip(const ControlId& id, const QString& tooltip);
    /// Asks the profile for a combo's list again.
    void fill(const ControlId& id);
    /// For the steps of an event: the focus goes there once the window shows the new state.
    void focus_next(const ControlId& id) { next_focus_ = id; }

    void set_lpoviniris(bool mandatory);      ///< Tab stops at the IRIS field only then.
    void set_ccodeiris(const QString& kind);  ///< Names the repair-code button too.
    void
    set_lpovoleacem(bool allowed);  ///< Shows the portal button; administrators have it anyway.

    // The surroundings.

    template <class T>
    T operator[](const Setting<T>& setting) const {
        return context()[setting];
    }
    /// The company's, with its code tables, even while an archived order is shown.
    Database& database() const;
    Dialogs& dialogs() const { return context().dialogs; }
    OrderHost& host() const { return host_; }
    const OrderProfile& profile() const { return profile_; }
    void run(const OrderSteps& steps);

    bool is_workshop() const;     ///< Application type "V": a repair shop.
    bool is_head_office() const;  ///< Application type "T": it follows its centres' repairs.
    QString login() const;
    /// The user's initials, or the login where only that is a technician's id.
    const QString& technician_id() const { return technician_id_; }

    EditFlags flags;
    /// A service request to start the new order from. Set it before `Init`.
    std::optional<Record> pozdata;
    Settings contract_texts;   ///< By the names that the sheet's layouts use.
    bool lzakstatus = false;   ///< The user may not change an order's state or type.
    bool lzakdatum = false;    ///< The user may not change its dates.
    bool lpovoleacem = false;  ///< The user may use the makers' portals.
    bool lvalidkluc = true;    ///< The device type must be in `v_typy`.
    bool is_wide = false;      ///< The further fields are shown.
    /// The panel of the device's location is open for a change, which it stores on its own.
    bool is_location_panel_open = false;
    /// The panel's "Prijímané do": the shelf that the device is taken to; empty for none chosen.
    QString received_to;
    /// A scanned command has set the transfer target; it holds until the panel closes.
    bool lintprevoz = false;
    /// What the settings leave unused from the start; the form need keep no room for them.
    QSet<QString> unused;
    QString searched_number;  ///< What stands in the find field.
    QString service_manual;   ///< Where the device type's service manual is.

private:
    void happened(Event event) override;
    bool ready_to_save() override;
    void ulozinakcia() override;
    bool store() override;

    void start_afresh();
    void start_mode(const OrderSteps& steps);
    void display();
    void take_over_request();
    bool is_locked(const ControlId& id) const;
    bool is_left_out(const ControlId& id) const;

    OrderHost& host_;
    const OrderProfile profile_;
    ControlStates controls_;
    QString technician_id_;
    EditFlags saved_flags_;
    std::optional<ControlIds> only_fields_;
    QString next_focus_;
    bool is_displaying_ = false;
    bool has_started_ = false;
};

}  // namespace ravik
