#pragma once

#include "platform/store/record.h"

namespace ravik {

/// A list from which a person is to pick one row.
struct RowPick {
    QString title;
    QString table;
    QStringList columns;
    QString order;   ///< A tag's name or columns; typing searches by the first.
    QString search;  ///< What has been typed already.
    QString prompt;  ///< The label of the search box.
    Sql restriction;
};

/// What the order form's rules ask of a person, a window or a device; the window implements it.
/// Messages and questions go through `Dialogs`. Call none of this while a transaction is open.
class OrderHost {
public:
    virtual ~OrderHost() = default;

    /// Nothing when the person picks nothing.
    virtual std::optional<Record> pick(const RowPick& list) = 0;
    /// `e_edit`, the text editor. Nothing unless the person confirms.
    virtual std::optional<QString> edit_text(const QString& caption, const QString& text,
                                             bool editable) = 0;
    /// Runs a form or a program of the suite by its name, on the current order, and waits for its
    /// answer. Null when it was cancelled or has none. An unknown name is an `Error`.
    virtual Value run(const QString& name, const Values& arguments = {}) = 0;
    virtual void beep() = 0;

    // The keyboard.

    virtual void focus(const QString& id) = 0;
    virtual QString focused() const = 0;  ///< The control's id; empty when it has none.
    /// As if typed into the focused control; "\n" is Enter.
    virtual void type(const QString& keys) = 0;
    /// Enters what has been typed but not yet left. False when a rule refuses it.
    virtual bool take_drafts() = 0;

    // The service sheet of the current order.

    virtual void tlac(int copies) = 0;                       ///< Prints it.
    virtual void tlexport(const QString& cemail) = 0;        ///< Sends it to this address.
    virtual void signcreate(const QString& csignident) = 0;  ///< Has the customer sign it.
    virtual bool lsigned(const QString& csignident) = 0;     ///< It has such a signature.
    virtual void signview(const QString& csignident) = 0;    ///< Shows that signature.
};

}  // namespace ravik
