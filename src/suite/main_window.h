#pragma once

#include "controls/frm_vysled.h"
#include "frame/form_registry.h"
#include "frame/shell.h"

#include <QMainWindow>
#include <QPointer>

class QLabel;
class QMenu;
class QToolBar;

namespace ravik {

class DataWorkspace;
class ListPrinting;

/// The main window of the desktop program: menus, a toolbar with the daily work, the order list in
/// the middle and who works in which company at the foot.
class MainWindow : public QMainWindow {
public:
    /// Without printing, the order list says that printing is not available.
    MainWindow(Startapp& oapp, const FormRegistry& registry, ListPrinting* printing = nullptr);
    ~MainWindow() override;

    /// Opens a form of the registry; a failure is told to the user.
    void open(const QString& name, const Values& arguments = {});
    /// Builds the menu bar for the user who is logged in.
    void build_menus();
    void clear_menus();
    void build_toolbar();
    /// Shows the order list, once there is a company.
    void show_order_list();
    Frm_vysled* order_list() const { return orders_; }
    void set_screen_menu(const ScreenMenu& menu) { screen_menu_ = menu; }
    void refresh_status();
    /// Lets the window close without asking, once the program is ending.
    void end() {
        ending_ = true;
        close();
    }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QAction* command(const QString& caption, const QString& icon, const QKeySequence& keys,
                     std::function<void()> work, const QString& tip = {});
    QMenu* administration_menu();
    void new_order();
    void change_company();

    Startapp& oapp_;
    const FormRegistry& registry_;
    ListPrinting* printing_;
    std::unique_ptr<DataWorkspace> order_workspace_;
    QPointer<Frm_vysled> orders_;
    QToolBar* toolbar_ = nullptr;
    QLabel* user_ = nullptr;
    QLabel* company_ = nullptr;
    QLabel* date_ = nullptr;
    ScreenMenu screen_menu_;
    bool ending_ = false;
    bool orders_opened_ = false;  ///< An order window has been opened since the list was read.
};

}  // namespace ravik
