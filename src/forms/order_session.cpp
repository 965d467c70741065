// The session's life: opening, the changes of mode, and the order's values.

#include "forms/order_session.h"

#include "forms/order_removal.h"
#include "frame/error_handling.h"
#include "frame/startapp.h"
#include "schema/guarantors.h"
#include "schema/order_sides.h"
#include "schema/service_registers.h"
#include "schema/service_staff.h"

#include <QScopedValueRollback>

namespace ravik {
namespace {

/// Nothing is reserved: of two stations that draw one number, the key refuses the second.
Numbering order_numbering() {
    return {.ckey = "ZAKAZKA",
            .cktore = "D",
            .cnacisdbf = zakazka::table,
            .cdbfdoklad = zakazka::zakazka.name(),
            .lhladajmax = true,
            .lbloksiet = false};
}

QString technician_id_of(const UserFacts& user, Database& database) {
    const auto is_technician = [&](const QString& id) {
        return database.exists(v_technik::table, v_technik::id_technik == id);
    };
    const QString initials = user.cuserinicname.trimmed();
    const QString login = user.cusername.trimmed();
    return !is_technician(initials) && is_technician(login) ? login : initials;
}

}  // namespace

OrderSession::OrderSession(const Context& context, OrderHost& host, OrderProfile profile)
    : RecordForm(context, zakazka::table, order_numbering()), host_(host),
      profile_(std::move(profile)) {
    ckluc = "zakazka.zakazka";
    zozviewreq = "zzakazka";
    lcihistoria = lhistorypolozky = true;
    cdbfhistory = zakazka_hist::table;
    ckluchistory = zakazka::zakazka.name();
    cdbfpoznamky = zakazka_pozn::table;
    lciblok = lpovolduplikat = true;
    lzakazzmaz = profile_.lzakazzmaz;
    not_copied = profile_.not_copied;
    autcis.own_prefix = [this] {
        return (*this)[v_slciss] && !is_left_out(control::cboservis)
                   ? get(centre_column()).trimmed()
                   : QString();
    };
}

bool OrderSession::Init(Opening cinnost, const Value& key) {
    if (!RecordForm::Init(cinnost, key))
        return false;
    technician_id_ = technician_id_of(context().oapp, database());
    hide(profile_.left_out);
    hide(profile_.hidden);
    for (const ControlId& id : profile_.untabbed)
        controls_[id].tab_stop = false;
    run(profile_.on_start);
    for (const auto& [id, state] : controls_) {
        if (!state.visible && std::ranges::find(profile_.hidden, id) == profile_.hidden.end())
            unused.insert(id);
    }

    // What happened during the opening is heard only now that the controls are set up.
    has_started_ = true;
    happened(lcipridaj ? Event::Added : lciupravuje() ? Event::EditBegun : Event::Cancelled);
    if (!lciupravuje())
        run(profile_.on_current);
    if (lcipridaj && pozdata)
        take_over_request();
    pozdata.reset();
    return true;
}

void OrderSession::take_over_request() {
    Record values;
    for (const Cell& cell : pozdata->cells()) {
        if (row().has(cell.name()) && !cell.value.is_empty())
            values.set(cell);
    }
    // These three are the request's own.
    values.remove(id_riadok);
    values.remove(zakazka::zakazka);
    values.remove(zakazka::stav);
    put(values);
    flags.id_poz = pozdata->get_or(v_zakpoz::id_poz, {});
    refresh();
}

bool OrderSession::uprava_only(const ControlIds& fields) {
    only_fields_ = fields;
    if (uprava())
        return true;
    only_fields_.reset();
    return false;
}

bool OrderSession::vymaz() {
    const QString order_number = get(zakazka::zakazka);
    return RecordForm::vymaz() &&
           guarded(context(), [&] { remove_order_dependents(database(), order_number); });
}

void OrderSession::happened(Event event) {
    if (!has_started_)
        return;
    switch (event) {
    case Event::Moved:
    case Event::Deleted:
        // An order that is read again while it is edited is still the same order.
        if (!lciupravuje()) {
            start_afresh();
            run(profile_.on_current);
        }
        break;
    case Event::Added: start_mode(profile_.on_add); break;
    case Event::Copied: start_mode(profile_.on_copy); break;
    case Event::EditBegun: start_mode(profile_.on_edit); break;
    case Event::Saved:
    case Event::Cancelled:
        only_fields_.reset();
        start_mode(profile_.on_browse);
        break;
    }
    display();
    if (!next_focus_.isEmpty()) {
        changed();
        host_.focus(std::exchange(next_focus_, {}));
    }
}

void OrderSession::start_afresh() {
    flags = {.is_new = lcipridaj};
    flags.days = profile_.days_to_deadline
                     ? profile_.days_to_deadline(*this)
                     : static_cast<int>(intake_day().daysTo(get(zakazka::termin).date()));
    set_lpoviniris(false);
    set_ccodeiris({});
}

void OrderSession::start_mode(const OrderSteps& steps) {
    const QScopedValueRollback displayed_afterwards(is_displaying_, true);
    for (auto& [id, state] : controls_)
        state.enabled = !is_locked(id);
    for (const FieldLock& lock : profile_.locks)
        enable({lock.id});
    disable(profile_.disabled);
    start_afresh();
    for (const auto& [id, list] : profile_.lists)
        fill(id);
    run(steps);
}

void OrderSession::refresh() {
    if (is_displaying_)
        return;
    display();
    changed();
}

void OrderSession::display() {
    const QScopedValueRollback displaying(is_displaying_, true);
    run(profile_.on_display);
    if (!only_fields_)
        return;
    for (const Field& field : row().fields())
        disable({field.name});
    for (const auto& [id, binding] : profile_.bindings)
        enable({id}, id == control::chkviac);
    enable(*only_fields_);
}

void OrderSession::run(const OrderSteps& steps) {
    for (const auto& step : steps)
        step.run(*this);
}

void OrderSession::put(const Record& values) {
    if (!lciupravuje())
        return;
    // Entering what is there already would make an untouched order ask before it is left.
    Record differing;
    for (const Cell& cell : values.cells()) {
        if (row().value(cell.name()) != cell.value)
            differing.set(cell);
    }
    if (!differing.cells().empty())
        row().set(differing);
}

void OrderSession::store_at_once(const Record& values) {
    if (lcipridaj)
        return put(values);
    if (is_read_only() || row().at_end())
        throw Error("Túto zákazku nemožno meniť.");
    Transaction storing{context().workspace};
    row().set(values);
    row().commit(OnConflict::Overwrite);
    storing.commit();
}

std::optional<int> OrderSession::ask_guarantor(const Values& arguments) {
    try {
        const Value answer = host().run(flags.terms.cprgkvyrcis, arguments);
        return answer.is_empty() ? 0 : answer.as<int>();
    } catch (const Error&) {
        return std::nullopt;
    }
}

int OrderSession::progress_number() const {
    const QString priority = get(zakazka::priorita);
    return !priority.isEmpty() && priority.front().isDigit() ? priority.front().digitValue() : 0;
}

QString OrderSession::priority_digit() const {
    if (type() == repair_type::complaint)
        return type_digit::complaint;
    return is_warranty() ? type_digit::warranty : type_digit::other;
}

std::optional<Record> OrderSession::guarantor() const {
    if (empty(zakazka::id_garant))
        return {};
    return database().select_first(v_garant::table,
                                   v_garant::id_garant.equals_trimmed(get(zakazka::id_garant)));
}

bool OrderSession::has_own_centres() const {
    return is_head_office() || (*this)[v_slsiet];
}

const Column<QString>& OrderSession::centre_column() const {
    return has_own_centres() ? zakazka::stredisko : zakazka::id_servis;
}

Database& OrderSession::database() const {
    return context().oapp.sqlhndl();
}

bool OrderSession::is_workshop() const {
    return context().oapp.ctypapl == "V";
}

bool OrderSession::is_head_office() const {
    return context().oapp.ctypapl == "T";
}

QString OrderSession::login() const {
    return context().oapp.cusername.trimmed();
}

}  // namespace ravik
