#pragma once

#include "frame/context.h"
#include "hlavna/grid_model.h"

#include <QTableView>
#include <QTimer>

namespace ravik {

/// Columns from comma lists: `czoznampoli`, `czoznamheader` and `czoznamvelkosti`.
GridColumns grid_columns(const QString& fields, const QString& captions = {},
                         const QString& widths = {});

/// The grid. Its current row is the cursor's current row. The first screen shows at once however
/// long the table is, and the count follows. A click on a header, or Ctrl+Up and Ctrl+Down in a
/// column, sorts by it. The cursor must outlive the grid, or be replaced by null first.
class Grdgrid : public QTableView {
public:
    explicit Grdgrid(const Context& context, QWidget* parent = nullptr);

    /// Builds the columns. With none given, all that a list can show.
    void vytvorpolia(Cursor* source, GridColumns columns = {}, const QStringList& also_read = {});
    /// The columns as the user has moved and sized them.
    GridColumns odpocetpoli() const;
    /// Spreads the columns over the width, in proportion.
    void poliapropvelkost();
    /// Lets the user choose the columns; true when they did.
    bool vyberpolia();

    Cursor* source() const { return model_->source(); }
    GridModel& rows() const { return *model_; }
    /// After rows, filter or order have changed. It stays on the cursor's row where that is shown.
    void reload();
    /// Puts the cursor on the highlighted row again; false when there is none.
    bool stand_on_current();
    void sort_by(int column, Qt::SortOrder order);

    bool lautprepvelkpoli = false;  ///< `poliapropvelkost` runs at each resize.
    bool sortable = true;
    QString empty_text = "Žiadne záznamy";

    std::function<void()> on_row_change;  ///< The cursor stands on the new row.
    std::function<void()> on_activate;    ///< Enter or a double click on a row.
    std::function<void(qint64 rows)> on_count;
    std::function<void()> on_cell_stored;
    std::function<void(QPoint on_screen)> pravetlacidlo;  ///< The right button, or the menu key.

    QSize sizeHint() const override { return {640, 320}; }

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyboardSearch(const QString& typed) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class Delegate;

    void finish_counting();
    void highlight(int row, int column);
    void toggle(const QModelIndex& index);
    void activate();
    void complain(const QString& why);
    void store(const QModelIndex& index, const Value& value);
    int natural_width(int column) const;

    Context context_;
    GridModel* model_;
    QStringList also_read_;
    std::vector<int> shares_;  ///< The widths asked for, which spreading keeps in proportion.
    bool spreading_ = false;
    QTimer counting_;
    qint64 sought_ = 0;  ///< The record to highlight once the rows are counted.
    std::pair<int, Qt::SortOrder> sorted_{-1, Qt::AscendingOrder};
};

}  // namespace ravik
