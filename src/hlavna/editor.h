#pragma once

#include "platform/core/control_state.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace ravik {

/// A widget that shows one `Value` and lets the user change it. What they type is a draft until
/// `finish` takes it, which happens when they leave the field or press Enter.
class Editor {
public:
    virtual ~Editor();

    QWidget* widget() const { return widget_; }
    /// What stands beside it, such as the description of a code; mostly nothing.
    virtual QWidget* companion() const { return nullptr; }

    /// What it holds now. Throws `BadValue` for a draft that is no value, such as "31.2.".
    virtual Value value() const = 0;
    /// Drops the draft and calls no hook.
    void set_value(const Value& value);
    bool has_draft() const { return has_draft_; }
    /// Takes the draft and asks `on_finish`. After a refusal the draft and the focus stay here.
    bool finish();

    /// A field that is not editable stays readable, and Tab passes it by.
    void set_editable(bool editable);
    bool is_editable() const { return editable_; }
    void set_tab_stop(bool stop);
    /// Tints the background: `npodklad`.
    void set_tone(Tone tone);
    virtual void set_choices(const Choices&) {}

    /// At each change by the user: every key, tick or choice.
    std::function<void()> on_edit;
    /// The user is done with the field, which they may not have changed. False refuses.
    std::function<bool(bool changed)> on_finish;
    /// Says why a draft is no value. Without it, a tip appears under the field.
    std::function<void(const QString& why)> on_complaint;

protected:
    explicit Editor(QWidget* widget);

    virtual void display(const Value& value) = 0;
    virtual void display_editable(bool editable) = 0;
    /// A last look at a draft, which may still replace it. Throws `BadValue`; false refuses mutely.
    virtual bool accept_draft() { return true; }
    /// For a subclass to call when the user has changed something.
    void edited();
    /// Tells the user beside the field why a key or a paste was not taken, or not whole: a short
    /// notice that asks for nothing and passes by itself.
    void notice(const QString& why) const;

private:
    class Watcher;

    bool take_draft();
    void restyle();

    QWidget* widget_;
    std::unique_ptr<Watcher> watcher_;
    Tone tone_ = Tone::Plain;
    bool editable_ = true;
    bool tab_stop_ = true;
    bool has_draft_ = false;
    bool finishing_ = false;
};

}  // namespace ravik
