#pragma once

#include "hlavna/frm_dialog.h"
#include "hlavna/grdgrid.h"

namespace ravik {

/// A search starts when the keys have rested this long.
inline constexpr std::chrono::milliseconds typing_pause{180};

/// Rows in which each word of `search` is somewhere in one of the text columns, in any case.
Sql search_condition(const Table& table, const QStringList& columns, const QString& search);

/// The grid picker: typing narrows the list, the arrows move in it and Enter picks.
class Frm_grvyb : public Frm_dialog {
public:
    /// `chlindex` is the order of the list, as for `Cursor::set_order`.
    Frm_grvyb(const Context& context, Cursor& table, const QString& caption, GridColumns columns,
              const QString& chlindex = {}, QWidget* parent = nullptr);

    /// True when a row was picked, and the cursor is left on it; otherwise it is where it was.
    /// `only` narrows what is offered. A `search` that finds nothing is dropped.
    bool vyber(const QString& search = {}, const Sql& only = {});
    Grdgrid& grid() const { return *grid_; }

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void narrow_list();
    bool pick();

    Cursor& table_;
    GridColumns columns_;
    QString chlindex_;
    Txttextbox* search_;
    Grdgrid* grid_;
    QTimer typing_pause_;
    Sql offered_;
    qint64 picked_ = 0;
};

}  // namespace ravik
