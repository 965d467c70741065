#pragma once

#include "platform/core/control_state.h"
#include "platform/store/cursor.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QIcon>

namespace ravik {

struct GridColumn {
    QString field;          ///< A column of the source, or an expression over its row.
    QString caption;        ///< By default the declared one.
    int width = 0;          ///< In pixels; by default what the type needs.
    bool editable = false;  ///< In the cell itself; a logical is ticked there.
};

using GridColumns = std::vector<GridColumn>;

/// What people call a column: its declared caption, or else its name.
QString caption_of(const Cursor& source, const QString& name);

/// How one cell is shown.
struct CellLook {
    QString text;
    Tone tone = Tone::Plain;  ///< Colours the text.
    bool as_label = false;    ///< Draws it as a state label of that tone.
    bool bold = false;
    QColor background;
    QIcon icon;
};

/// The rows of a cursor, read a page at a time. It keeps a few pages only, and after reading
/// puts the cursor back on its row. At first it knows one page of rows; `count_rows` adds the rest.
class GridModel : public QAbstractTableModel {
public:
    static constexpr int LabelToneRole = Qt::UserRole;  ///< Of a cell drawn as a label.

    using QAbstractTableModel::QAbstractTableModel;

    /// `also_read` names columns that `cell_look` needs besides the shown ones.
    void set_source(Cursor* source, GridColumns columns, const QStringList& also_read = {});
    Cursor* source() const { return source_; }
    const GridColumns& columns() const { return columns_; }
    /// Of a column of the source; nothing for an expression.
    const Field* field_of(int column) const;

    /// Looks at the table afresh.
    void reload();
    /// Reads the same rows again.
    void reread();
    bool is_counted() const { return counted_; }
    void count_rows();
    qint64 record_at(int row) const;         ///< 0 where there is none.
    int loaded_row_of(qint64 record) const;  ///< -1 when it is on no page in memory.
    Value value_at(const QModelIndex& index) const;
    /// Writes a cell to the table. Throws what the store throws, and leaves the row as it was.
    void store(const QModelIndex& index, const Value& value);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    /// May change how a cell is shown. It must not move the cursor.
    std::function<void(const Cursor& row, const QString& field, CellLook& look)> cell_look;
    /// Rows could not be read while they were being drawn. Called once until the next `reload`.
    std::function<void(const QString& why)> on_failure;

private:
    struct Line {
        qint64 record = 0;
        bool deleted = false;
        Values values;
        std::vector<CellLook> looks;
    };
    using Page = std::vector<Line>;

    const Line* line_at(int row) const;
    Page read_page(int page) const;
    Line read_line() const;
    bool may_move() const;

    Cursor* source_ = nullptr;
    GridColumns columns_;
    mutable std::map<int, Page> pages_;
    mutable bool failed_ = false;
    int rows_ = 0;
    bool counted_ = true;
};

}  // namespace ravik
