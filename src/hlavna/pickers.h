#pragma once

#include "frame/context.h"
#include "hlavna/editors.h"

#include <QPointer>
#include <QTimer>

class QLabel;
class QStandardItemModel;

namespace ravik {

/// Where a picker finds its codes.
struct CodeTable {
    QString cdaba;        ///< The table, which is also its alias in the workspace.
    QString ckluc;        ///< The column of the code, a text.
    QString cpomhodnota;  ///< The column that describes a code; may be empty.
    QStringList columns;  ///< What the list shows and searches; by default those two.
    QString ctextvyberu;  ///< The list's title.
    Sql restriction;      ///< Only these rows are offered and accepted.
    InputRule rule = InputRule::Any;
    bool lvalidkluc = true;  ///< A code that is not in the table is refused.
    bool lautvyber = true;   ///< Such a code opens the list, in place of a message.
    bool show_description = true;
};

/// The code picker: it offers matching rows as one types, and F4 opens the whole list. It leaves
/// the table's cursor on the row of its code.
class Vybhodfilter : public Txttextbox {
public:
    Vybhodfilter(const Context& context, CodeTable source);
    ~Vybhodfilter() override;

    QWidget* companion() const override;
    /// Its settings, which may be changed at any time.
    CodeTable& source() { return source_; }
    Cursor& table() const;
    /// Looks the code up, quietly, and shows its description. True when it is in the table.
    bool validhodn();
    /// `cmdvyber`: opens the list, and takes the row picked as if it had been typed.
    void vyber();

private:
    void display(const Value& value) override;
    bool accept_draft() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    int code_width() const;
    void take(const QString& code);
    QStringList listed_columns() const;
    bool pick_from_list(const QString& search);
    void suggest();

    Context context_;
    CodeTable source_;
    QPointer<QLabel> description_;
    QStandardItemModel* suggestions_;
    QCompleter* completer_;
    QTimer typing_pause_;
};

/// The partner picker, which searches code, name, person and town.
class Vyb_partner : public Vybhodfilter {
public:
    explicit Vyb_partner(const Context& context);
};

}  // namespace ravik
