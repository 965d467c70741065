#include "print/ui/overview.h"

#include "frame/data_workspace.h"
#include "hlavna/frm_dialog.h"
#include "hlavna/grid_model.h"

#include <QHeaderView>
#include <QTableView>

namespace ravik {
namespace {

/// The overview's own workspace, made before the window, so that the window never reads the one
/// of the form that opened it.
struct OwnRows {
    OwnRows(const Context& context, Cursor& source, const QString& condition) : own(context) {
        Cursor& copy = own.context().workspace.create(source.structure());
        const qint64 at = source.record();
        for (Cursor& row : source)
            if (condition.trimmed().isEmpty() || row.evaluate(condition).as<bool>())
                copy.append(row.to_record());
        if (at > 0)
            source.go_to(at);
        rows = &copy;
    }
    DataWorkspace own;
    Cursor* rows = nullptr;
};

/// A copy of the rows of a report's data, which nobody can change here.
class Overview : private OwnRows, public Frm_dialog {
public:
    Overview(const Context& context, Cursor& source, const QString& condition,
             const QString& caption)
        : OwnRows(context, source, condition),
          Frm_dialog(own.context(), caption.isEmpty() ? "Prehľad údajov" : caption) {
        setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
        setAttribute(Qt::WA_DeleteOnClose);
        setModal(false);
        GridColumns columns;
        for (const Field& field : rows->fields())
            columns.push_back({field.name});
        model_.set_source(rows, columns);
        model_.reload();  // The model reads no rows until it is told to.
        auto* view = new QTableView;
        view->setModel(&model_);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->verticalHeader()->hide();
        // Of the rows read so far, a page however many there are, and never narrower than the
        // column's caption.
        view->resizeColumnsToContents();
        for (int column = 0; column < model_.columnCount(); ++column)
            view->setColumnWidth(column,
                                 std::max(view->columnWidth(column),
                                          view->horizontalHeader()->sectionSizeHint(column) + 12));
        view->setMinimumSize(900, 480);
        add(view, 1);
        add_ok("Zavrieť");
        remember_position(own.context(), "prehlad");
    }

private:
    GridModel model_;
};

}  // namespace

void show_overview(const Context& context, Cursor& source, const QString& condition,
                   const QString& caption) {
    auto* window = new Overview(context, source, condition, caption);
    window->show();
}

}  // namespace ravik
