#pragma once

#include "controls/listcontrol.h"
#include "controls/rules/ofilter.h"

namespace ravik {

/// The conditions of a filter builder, as a list of check boxes. The builder must outlive it.
class Lstpodmienka : public Listcontrol {
public:
    Lstpodmienka(const Context& context, Ofilter& ofilter, QWidget* parent = nullptr);

    std::function<void()> do_filter;  ///< Opens the condition window.
    std::function<void()> on_check;   ///< The user has switched a condition.

    /// Shows the filter that is set on the browsed alias.
    void ukazvyraz();
    void fill_item_menu(QMenu& menu) override;
    void fill_view_menu(QMenu& menu) override { fill_item_menu(menu); }

private:
    void decorate(const Cursor& row, QStandardItem& item) const override;
    void item_check(bool checked, bool is_bold) override;
    void edit_conditions() const;

    Ofilter& ofilter_;
};

}  // namespace ravik
