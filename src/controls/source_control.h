#pragma once

#include "frame/context.h"

#include <QWidget>

class QMenu;

namespace ravik {

/// What the list, the grid and the tree share: a source, a value that follows the user's choice,
/// and a shortcut menu. The host sets the public members and then calls `init`.
class SourceControl : public QWidget {
public:
    QString cdaba;  ///< The source's alias; a table of that name is opened when needed.
    std::function<void()> zmenahodnoty;       ///< The value has changed.
    std::function<void(QMenu&)> shdoplnitem;  ///< Adds the host's entries to an item's menu.

    /// Builds the control from its members, and fills it.
    virtual void init() = 0;
    Cursor& source() const;

    const Value& vhodnota() const { return vhodnota_; }
    /// Setting the value that it has does nothing. Blanks around a text do not count.
    void set_vhodnota(const Value& value);

    /// Opens the menu of the current item.
    void shmenuitem(QPoint on_screen);
    virtual void fill_item_menu(QMenu& menu) = 0;

protected:
    SourceControl(const Context& context, QWidget* parent);

    /// Before the host hears of it.
    virtual void value_changed() {}
    /// Runs what the user asked for; a failure is shown to them.
    bool perform(const std::function<void()>& work) const;
    void add_entry(QMenu& menu, const QString& caption, std::function<void()> work,
                   bool enabled = true) const;
    void add_host_entries(QMenu& menu) const;

    Context context_;

private:
    Value vhodnota_ = "";
};

/// One of the product's icons by its name, or else a picture file. Null when there is neither.
QIcon picture_named(const QString& name);

}  // namespace ravik
