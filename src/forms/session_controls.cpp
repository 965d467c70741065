// The session's controls: their values, their rules and their states.

#include "forms/order_session.h"

namespace ravik {
namespace {

// Null stands for "no entry", which lets the callers tell an absent binding, rule or list from an
// empty one. The pointer leads into the map and holds as long as that entry does.
template <class Map>
const typename Map::mapped_type* find_in(const Map& map, const ControlId& id) {
    const auto found = map.find(id);
    return found == map.end() ? nullptr : &found->second;
}

}  // namespace

// A control with a binding is read through it; any other id is taken as the name of a column in
// the order's row.
Value OrderSession::value(const ControlId& id) const {
    const Binding* binding = find_in(profile_.bindings, id);
    return binding ? binding->read(*this) : row().value(id);
}

void OrderSession::write(const ControlId& id, const Value& value) {
    // Writing to a control that the profile leaves out is silently ignored, so shared rules need
    // not know which controls exist.
    if (is_left_out(id))
        return;
    if (const Binding* binding = find_in(profile_.bindings, id))
        binding->write(*this, value);
    else
        put({Cell(id, value)});
}

bool OrderSession::check(const ControlId& id, bool changed) {
    const FieldRule* rule = find_in(profile_.rules, id);
    // Having no rule counts as acceptance, and so does being left out: a control the user cannot
    // see must not block them.
    return !rule || is_left_out(id) || (*rule)(*this, changed);
}

bool OrderSession::enter(const ControlId& id, const Value& typed) {
    const Value before = value(id);
    write(id, typed);
    // Compared after the write, because a binding may store something other than what was typed.
    // On refusal only this control goes back to its old value; other fields that the rule has put
    // stay changed.
    const bool accepted = check(id, value(id) != before);
    if (!accepted)
        write(id, before);
    changed();
    return accepted;
}

// False means that no action ran, not that an action failed.
bool OrderSession::press(const ControlId& id) {
    const OrderAction* action = find_in(profile_.actions, id);
    if (!action || is_left_out(id))
        return false;
    (*action)(*this);
    changed();
    return true;
}

ControlState OrderSession::control(const ControlId& id) const {
    const ControlState* state = find_in(controls_, id);
    return state ? *state : ControlState();
}

void OrderSession::show(const ControlIds& ids, bool visible) {
    // The wish is combined with the profile: a left-out control stays hidden whatever is asked, as
    // a locked one stays disabled in `enable`.
    for (const ControlId& id : ids)
        controls_[id].visible = visible && !is_left_out(id);
}

void OrderSession::enable(const ControlIds& ids, bool enabled) {
    for (const ControlId& id : ids)
        controls_[id].enabled = enabled && !is_locked(id);
}

void OrderSession::set_caption(const ControlId& id, const QString& caption) {
    controls_[id].caption = caption;
}

void OrderSession::set_tooltip(const ControlId& id, const QString& tooltip) {
    controls_[id].tooltip = tooltip;
}

void OrderSession::set_tone(const ControlId& id, Tone tone) {
    controls_[id].tone = tone;
}

void OrderSession::fill(const ControlId& id) {
    // Without a list in the profile the present choices stay.
    if (const auto* list = find_in(profile_.lists, id); list && !is_left_out(id))
        controls_[id].choices = (*list)(*this);
}

void OrderSession::set_lpoviniris(bool mandatory) {
    flags.lpoviniris = mandatory;
    controls_[zakazka::iris.name()].tab_stop = mandatory;
    // While adding, the button is enabled even when the code is not mandatory; this function never
    // disables it.
    if (lcipridaj)
        enable({control::cmdiris});
}

void OrderSession::set_ccodeiris(const QString& kind) {
    flags.terms.ccodeiris = kind;
    // A kind that the profile does not name falls back to "IRIS".
    const auto found = profile_.repair_code_captions.find(kind.trimmed());
    set_caption(control::cmdiris,
                found == profile_.repair_code_captions.end() ? "IRIS" : found->second);
}

void OrderSession::set_lpovoleacem(bool allowed) {
    lpovoleacem = allowed;
    // Administrators see the button even when the permission is taken away.
    show({control::cmdeacem}, allowed || is_administrator());
}

bool OrderSession::is_locked(const ControlId& id) const {
    const auto lock = std::ranges::find(profile_.locks, id, &FieldLock::id);
    // The first lock listed for the control decides. With `is_free_while_adding` it starts to hold
    // once the order is stored; it then follows `lzakstatus` or `lzakdatum`, depending on its
    // kind.
    if (lock == profile_.locks.end() || (lock->is_free_while_adding && lcipridaj))
        return false;
    return lock->kind == FieldLock::States ? lzakstatus : lzakdatum;
}

bool OrderSession::is_left_out(const ControlId& id) const {
    return std::ranges::find(profile_.left_out, id) != profile_.left_out.end();
}

}  // namespace ravik
