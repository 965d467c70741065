#pragma once

#include "controls/rows_control.h"

class QAbstractItemView;
class QListView;
class QStackedWidget;
class QStandardItem;
class QStandardItemModel;
class QTreeView;

namespace ravik {

/// A list of items that is rebuilt from its source at each fill. Its value is the chosen row's key
/// followed by "_". With a key other than the record number, the host moves the source.
class Listcontrol : public RowsControl {
public:
    /// By their digits in `cpovtyp`.
    enum class Look { LargeIcons, SmallIcons, List, Detail };

    explicit Listcontrol(const Context& context, QWidget* parent = nullptr);

    QString cpovtyp = "0123";      ///< The looks offered.
    QString cpoleicon;             ///< The expression that names a row's large picture.
    QString cpolemicon;            ///< The same for its small one.
    QString defaikona;             ///< The large picture of a row that names none.
    QString defamikona;            ///< The small one.
    bool lzobrneukazovat = false;  ///< Rows whose `neukazovat` is set are listed too.
    bool fills_at_start = true;    ///< Otherwise it stays empty until `naplnobsah`.
    std::function<void(QMenu&)> shdoplnnoitem;  ///< Adds to the menu of the looks.

    void init() override;
    void naplnobsah(bool nezakazuj = false) override;
    void pridaj() override;
    void uprava() override;
    void vymaz() override;
    void zavriupravy() override;
    /// The host's add action, also where rows are edited in place; false when it was cancelled.
    bool pridajitem();
    /// Changes the look of the list.
    void czmenzobraz(Look look);

    void fill_item_menu(QMenu& menu) override;
    /// `shmenunoitem`: the menu beside the items.
    virtual void fill_view_menu(QMenu& menu);

    QStandardItemModel& items() const { return *items_; }
    QAbstractItemView& view() const;

protected:
    /// A last touch to the first cell of a row's item.
    virtual void decorate(const Cursor& /*row*/, QStandardItem& /*item*/) const {}
    /// The user has ticked or cleared the box of the current row.
    virtual void item_check(bool checked, bool is_bold);

    QTreeView* const detail_;

private:
    void watch(QAbstractItemView& view);
    void make_columns();
    QList<QStandardItem*> make_item(const Cursor& row, const QStringList& columns);
    QIcon picture_of(const Cursor& row);
    void select(int row);
    void choose(const QModelIndex& index);
    void box_changed(const QStandardItem& item);
    void open_menu(QPoint in_view);

    QStandardItemModel* items_;
    QListView* icons_;
    QStackedWidget* views_;
    QHash<QString, QIcon> pictures_;
    Look look_ = Look::Detail;
    bool quiet_ = false;  ///< The list itself is changing its items, not the user.
};

}  // namespace ravik
