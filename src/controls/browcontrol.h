#pragma once

#include "controls/rows_control.h"
#include "hlavna/grdgrid.h"

namespace ravik {

/// The list's twin on a grid, which shows the source's rows directly. Its value is the plain value
/// of `cpolekey`. Pictures are named by the source's column `obr`.
class Browcontrol : public RowsControl {
public:
    explicit Browcontrol(const Context& context, QWidget* parent = nullptr);

    QString grdoznpolia;        ///< Columns that stand out by their colour.
    QString cmodipolia;         ///< Columns that may be edited in their cells.
    bool ldirectedit = false;   ///< Rows are added and edited in the cells.
    int nmaxbezscrollbaru = 5;  ///< Above so many rows there is always a scroll bar.
    bool lbolazmena = false;    ///< Set at each stored change, and never cleared here.
    /// Runs before the edit variables go into the row.
    std::function<void()> ulozbefore;

    void init() override;
    void naplnobsah(bool nezakazuj = false) override;
    void pridaj() override;
    void uprava() override;
    void vymaz() override;
    /// Reads the pictures again.
    void refreshobr() { grid_->rows().reread(); }
    void fill_item_menu(QMenu& menu) override;

    Grdgrid& grid() const { return *grid_; }

private:
    GridColumns columns();
    void build_columns();
    void dress(const Cursor& row, const QString& field, CellLook& look) const;
    void begin_adding() override;
    void begin_editing() override;
    void follow_row();
    void store_boxes(bool is_new);
    void changed();

    Grdgrid* grid_;
};

}  // namespace ravik
