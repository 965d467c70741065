#pragma once

#include "forms/order_session.h"
#include "support/frame/company_test.h"

namespace ravik {

/// Keeps what it was asked for, and answers what the test has prepared.
class ScriptedOrderHost : public OrderHost {
public:
    std::optional<Record> pick(const RowPick& list) override;
    std::optional<QString> edit_text(const QString& caption, const QString& text,
                                     bool editable) override;
    Value run(const QString& name, const Values& arguments) override;
    void beep() override { calls << "beep"; }
    void focus(const QString& id) override { focused_id = id; }
    QString focused() const override { return focused_id; }
    void type(const QString& keys) override { typed += keys; }
    bool take_drafts() override { return true; }
    void tlac(int copies) override { calls << "tlac " + QString::number(copies); }
    void tlexport(const QString& cemail) override { calls << "tlexport " + cemail; }
    void signcreate(const QString& csignident) override { calls << "signcreate " + csignident; }
    bool lsigned(const QString& /*csignident*/) override { return is_signed; }
    void signview(const QString& csignident) override { calls << "signview " + csignident; }
    bool print_from(const QString& creports, const QString& report,
                    const QString& printer) override {
        calls << QStringList{"print_from", creports, report, printer}.join(' ');
        return true;
    }

    /// The calls since the last time: each a name, then its arguments after blanks.
    QStringList take() { return std::exchange(calls, {}); }

    QStringList calls;
    QString focused_id;
    QString typed;
    bool is_signed = false;
    std::vector<RowPick> lists;  ///< Those that were offered.
    std::optional<Record> picked;
    std::optional<QString> edited_text;
    std::function<Value(const QString& name, const Values& arguments)> on_run;
};

/// An order form on a workstation. Its user is an administrator unless the test says otherwise.
class OrderDesk {
public:
    explicit OrderDesk(const Context& context, OrderProfile profile = plain_profile());

    /// Opens the form. Settings that it reads at its start are to be set before.
    void open(Opening cinnost = Opening::Show, const Value& key = {});
    /// Starts a new order that could be saved as it is: a paid repair, with `more` on top. The
    /// values are put in without their fields' rules.
    void fill_paid_repair(const Record& more = {});
    /// The same under the warranty of the guarantor "SAM".
    void fill_warranty_repair(const Record& more = {});
    /// Stores such a paid repair directly, as received on 2.3.2026.
    void store_order(const QString& number, const Record& more = {});
    /// Adds the guarantor "SAM", who pays 100 for a repair of the category "TV".
    void add_guarantor(const Record& more = {});

    ScriptedOrderHost host;
    OrderSession order;

private:
    bool is_open_ = false;
};

/// For `TEST_P` with `ON_BOTH_ENGINES`.
class OrderTest : public CompanyTest, public OrderDesk {
protected:
    OrderTest() : OrderDesk(context) {}
};

/// For `TEST_F`, where the engine makes no difference.
class LocalOrderTest : public LocalCompanyTest, public OrderDesk {
protected:
    LocalOrderTest() : OrderDesk(context) {}
};

/// A logistics company's people and places: its own service "A01", the driver "XY" there, and the
/// partner service "B02" that the route "R1" serves.
void add_logistics_staff(Database& database);

}  // namespace ravik
