#pragma once

#include "forms/order_dialogs.h"
#include "forms/order_session.h"
#include "frame/data_workspace.h"
#include "frame/form_registry.h"
#include "hlavna/frm_hlavni.h"

#include <QPointer>
#include <memory>

class QMenu;

namespace ravik {

class SerialPort;
class Snimac;

/// What an order window reaches beyond its order. All must outlive the window.
struct OrderWindowSeams {
    const OrderDialogs* dialogs = nullptr;  ///< Looked in first by `run`.
    const FormRegistry* registry = nullptr;
    RecordPrinting* printing = nullptr;  ///< Without it, printing says that it is not available.
};

/// Where an order window shows its orders from: the company, or one of its archives.
struct OrderSource {
    /// A local archive's folder, or an archive database on the server; empty for the company.
    QString archive;
};

namespace detail {
/// Owns the window's own workspace and its session, so that they exist before the window's base.
struct OrderWindowParts {
    OrderWindowParts(const Context& context, OrderHost& host, const OrderSource& source,
                     OrderProfile profile);

    std::shared_ptr<Database> archive_;
    std::unique_ptr<DataWorkspace> workspace_;
    /// For code tables and lists to pick from, which only the company has.
    std::unique_ptr<DataWorkspace> company_;
    std::unique_ptr<OrderSession> session_;
};
}  // namespace detail

/// The order form's window. It mirrors its `OrderSession`, which holds every rule, and answers what
/// the rules ask of a person. Several may be open at once, each on an order and a workspace of its
/// own; one on an archive only shows.
class OrderWindow : public OrderHost, private detail::OrderWindowParts, public Frm_hlavni {
public:
    OrderWindow(const Context& context, OrderWindowSeams seams, OrderSource source = {},
                OrderProfile profile = plain_profile(), QWidget* parent = nullptr);
    ~OrderWindow() override;

    OrderSession& session() const { return *session_; }
    /// Opens on the order of `number`, or the newest; `cinnost` "N" begins a new one.
    bool open(const QString& number, Opening cinnost);
    using Frm_hlavni::open;  // The dialog's own, which shows it modally.
    /// A code from the scanner, as the rules hear it.
    void scanned(const QString& code);

    // OrderHost
    std::optional<Record> pick(const RowPick& list) override;
    std::optional<QString> edit_text(const QString& caption, const QString& text,
                                     bool editable) override;
    Value run(const QString& name, const Values& arguments = {}) override;
    void beep() override;
    void focus(const QString& id) override;
    QString focused() const override;
    void type(const QString& keys) override;
    bool take_drafts() override;
    void tlac(int copies) override;
    bool print_from(const QString& creports, const QString& report,
                    const QString& printer) override;
    void tlexport(const QString& cemail) override;
    void signcreate(const QString& csignident) override;
    bool lsigned(const QString& csignident) override;
    void signview(const QString& csignident) override;

protected:
    void refresh_display() override;
    void changeEvent(QEvent* event) override;
    /// F2 or F12 in a field does what the rules give that field to do.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void lay_out();
    void build_order_menu();
    /// Which rows of the menu "Zákazka" exist, decided from the order current now.
    void decide_menu_rows();
    void find_typed_order();
    void switch_scanner(bool on);

    OrderWindowSeams seams_;
    QMenu* order_menu_;
    std::optional<std::vector<const MenuRow*>> menu_rows_;
    StateLabel* state_label_;
    std::unique_ptr<SerialPort> scanner_port_;
    std::unique_ptr<Snimac> scanner_;
};

}  // namespace ravik
