#pragma once

#include "forms/order_controls.h"
#include "forms/steps.h"
#include "platform/core/control_state.h"
#include "platform/core/settings.h"
#include "platform/store/record.h"

namespace ravik {

class OrderSession;
struct EditFlags;

using OrderSteps = Steps<void(OrderSession&)>;
using OrderAction = std::function<void(OrderSession&)>;
using OrderCondition = std::function<bool(const OrderSession&)>;
/// Runs when a field is left, with the new value in place. False, after a message, refuses it.
using FieldRule = std::function<bool(OrderSession&, bool changed)>;

/// Where a field that is not simply one column keeps its value.
struct Binding {
    std::function<Value(const OrderSession&)> read;
    std::function<void(OrderSession&, const Value&)> write;
};

/// A field that stays disabled for a technician who may not change states, or dates.
struct FieldLock {
    enum Kind { States, Dates };

    ControlId id;
    Kind kind;
    bool is_free_while_adding = false;
};

/// Something without which an order is not saved.
struct Mandatory {
    QString name;  ///< As the message lists it.
    ControlId id;  ///< The field to go to.
    OrderCondition is_missing;
    /// Whether it is asked for at all, filled or not; the form marks the field then.
    OrderCondition applies;
    ControlIds fields;  ///< All that it reads; by default only `id`.
};

/// A row of the menu "Zákazka"; one without a text is a line.
struct MenuRow {
    QString text;
    QString czech_text;          ///< Empty where it is the same.
    OrderCondition exists;       ///< Without one, always.
    OrderCondition is_disabled;  ///< Without one, never.
    OrderAction action;
    bool while_editing = false;  ///< It leaves the order alone, so it serves while one is typed.
};

/// A button of the row of order actions, which open forms of the suite's other modules.
struct ActionButton {
    ControlId id;
    QString caption;
    QString tooltip;
};

/// One configuration of the order form, as data. Another one starts from `plain_profile` and drops,
/// replaces and adds; an add-on hears an event by appending a step to that event's list.
struct OrderProfile {
    QString caption;
    QString creports;         ///< The group of reports that the form offers.
    QString csignident;       ///< The kind of the order's signature; empty for none.
    bool lzakazzmaz = false;  ///< Orders may not be deleted.
    /// The layout of the service sheet.
    std::function<QString(const OrderSession&)> creport;
    /// The texts that the sheet prints: the name that layouts use, and the file.
    std::vector<std::pair<QString, QString>> contract_texts;
    std::function<bool(const QString& repair_type)> is_warranty;
    QStringList not_copied;  ///< The columns that a copy leaves empty.
    /// The device types that the form offers and accepts, of `v_typy`; empty for all.
    Sql device_types;
    /// The deadline, the complaint and the finishing dates are typed with their time of day.
    bool keeps_time_of_day = false;
    /// The guarantor's terms of transport, deadline, language and checks hold for every repair
    /// type, not only under warranty.
    bool guarantor_terms_for_every_type = false;
    /// What the portal is asked to do with an order that a centre of the firm sends.
    QString portal_send = "SEND";
    /// The states of an order that its first entered line moves into work.
    QStringList waiting_for_work;
    /// Where the region is "CZ", postcodes are looked up among the Czech ones.
    bool has_czech_postcodes = false;
    /// The days that the deadline-days field shows for the order's stored deadline; without it,
    /// the days from the intake to the deadline.
    std::function<int(const OrderSession&)> days_to_deadline;
    /// Whether the service sheet of an order prints its guarantor's language and intake text;
    /// without it, whenever the order names a guarantor.
    std::function<bool(const Row& order)> sheet_names_guarantor;
    /// Input masks of text fields by their id, as "99999": a 9 takes one of the digits 0 to 9.
    std::map<ControlId, QString> masks;

    // The controls.

    ControlIds left_out;  ///< Never shown, and their rules never run.
    ControlIds hidden;    ///< Until a step or a rule shows them.
    ControlIds disabled;  ///< At each change of mode, until a step or a rule enables them.
    ControlIds untabbed;  ///< Fields that the Tab key passes by; they are clicked.
    /// A row of buttons under the order's head; empty for none. What each does is in `actions`.
    std::vector<ActionButton> action_row;
    std::vector<FieldLock> locks;
    /// What the repair-code button reads for a set of codes that is not IRIS.
    std::map<QString, QString> repair_code_captions;
    /// The guarantor's own list of fault codes by the letter of its set; IRIS for any other.
    std::map<QString, QString> repair_code_pickers = {{"S", "v_sebzavady"},
                                                      {"E", "v_etazavady"},
                                                      {"D", "v_dapzavady"},
                                                      {"L", "v_dapzavady"},
                                                      {"M", "v_mczavady"}};
    std::map<ControlId, Binding> bindings;
    /// What combos offer. All are filled at each change of mode, and one by `OrderSession::fill`.
    std::map<ControlId, std::function<Choices(OrderSession&)>> lists;
    std::map<ControlId, FieldRule> rules;
    /// What a button does; for a field, what F2 does in it.
    std::map<ControlId, OrderAction> actions;
    std::vector<MenuRow> menu;
    std::function<void(OrderSession&, const QString& code)> ean_assign;  ///< A code was scanned.
    /// The scanner's port, as "COM3:"; empty, or without one, the scanner's own.
    std::function<QString(const OrderSession&)> scanner_port;
    /// The guarantor's rule as the save runs it: it sets `lpoviniris` and changes no entry.
    OrderAction check_guarantor_for_save;
    OrderSteps on_portal;  ///< For the guarantor's rule to run once it has set `terms.portal`.

    // The events. `on_display` follows each of the others, and every move and `refresh`.

    OrderSteps on_start;  ///< Once, before the first order is shown.
    /// Another order becomes current while none is edited, the first one included.
    OrderSteps on_current;
    OrderSteps on_browse;  ///< The form starts, or returns to, showing orders.
    OrderSteps on_add;
    OrderSteps on_copy;
    OrderSteps on_edit;
    OrderSteps on_display;

    // The save, in this order.

    std::vector<Mandatory> mandatory;
    /// Each may refuse the save, after a message.
    Steps<bool(OrderSession&)> gates;
    OrderSteps before_storing;
    /// These run in the transaction of the order's row, so they show nothing and may throw.
    OrderSteps storing_new, storing_changed, storing_any;
    /// These follow the commit, with the flags that the save ended with. A failure is told and
    /// stops neither the save nor the next step.
    Steps<void(OrderSession&, const EditFlags&)> after_commit;
};

/// `V_ZAKAZKA`, the ordinary service sheet.
OrderProfile plain_profile();
/// `V_ZAKAZERP`, the service sheet of a customer's fiscal cash register.
OrderProfile erp_profile();

/// `V_ZAKAZKA_LOGIST`, the service sheet of a shop that collects, places and delivers devices.
OrderProfile logistics_profile();

/// The configuration in which a new order is taken in: the logistics one where the company works
/// in logistics mode and does not hide its internal dates, the plain one otherwise.
OrderProfile new_order_profile(const Settings& settings);
/// The configuration in which a stored order opens: a cash register's in its own, every other as
/// a new order would be.
OrderProfile profile_of_order(const Row& order, const Settings& settings = {});

}  // namespace ravik
