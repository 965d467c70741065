/*
 * Shows the nodes of a code table as a tree and turns the user's choice into the control's value.
 * Filling builds `nodes_` and `items_` in step, so one place number leads from an item to its node
 * and back. A choice moves the source to the node's row before the value is set, and ticking a box
 * writes to that row.
 */
#include "controls/treeviewcontrol.h"

#include "platform/core/text.h"

#include <QBoxLayout>
#include <QFileInfo>
#include <QMenu>
#include <QScopedValueRollback>
#include <QStandardItemModel>
#include <QTreeView>

namespace ravik {

Treeviewcontrol::Treeviewcontrol(const Context& context, QWidget* parent)
    : SourceControl(context, parent), view_(new QTreeView), model_(new QStandardItemModel(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(view_);
    setFocusProxy(view_);
    // This gives the view a new selection model, so it must precede the connection to
    // `selectionModel()`.
    view_->setModel(model_);
    view_->setHeaderHidden(true);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setContextMenuPolicy(Qt::CustomContextMenu);

    // A click on the node that is already selected changes no selection and is heard only here.
    connect(view_, &QTreeView::clicked, this, &Treeviewcontrol::choose);
    connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected) {
                if (!filling_ && !selected.isEmpty())
                    choose(selected.indexes().front());
            });
    connect(view_, &QWidget::customContextMenuRequested, this,
            [this](QPoint at) { shmenuitem(view_->viewport()->mapToGlobal(at)); });
    connect(model_, &QStandardItemModel::itemChanged, this, [this](const QStandardItem* item) {
        perform([&] {
            if (stand_on(node_at(item->index())))
                source().set_value(cpolecheck, item->checkState() == Qt::Checked);
        });
    });
}

// The item is completed before it joins the model; changes made inside it would fire `itemChanged`
// and write to the source.
QStandardItem* Treeviewcontrol::make_item(const TreeNode& node, int place) const {
    auto* item = new QStandardItem(picture_named(node.image), node.text);
    item->setData(place, Qt::UserRole);
    item->setToolTip("<nobr>" + node.text.toHtmlEscaped());  // A long name is cut off in the panel.
    if (!node.cdabatag.isEmpty() && !same_name(node.cdabatag, cpoletag) &&
        !node.tag.is(Value::Type::Number))
        item->setForeground(QColor(0, 0, 255));
    if (!cpolecheck.isEmpty()) {
        item->setCheckable(true);
        item->setCheckState(node.checked ? Qt::Checked : Qt::Unchecked);
    }
    return item;
}

bool Treeviewcontrol::naplnobsah() {
    if (cdaba.isEmpty())
        return false;
    // A path such as "data\sklad.dbf" becomes the alias "sklad".
    cdaba = QFileInfo(QString(cdaba).replace('\\', '/')).completeBaseName();
    // Clearing the model and setting the current index change the selection, which must not count
    // as the user's choice.
    const QScopedValueRollback filling(filling_, true);
    nodes_ = tree_nodes(source(), *this);
    model_->clear();
    items_.clear();
    for (const TreeNode& node : nodes_) {
        // A parent comes earlier in `nodes_`, so its item already exists.
        QStandardItem* above = node.parent < 0 ? model_->invisibleRootItem() : items_[node.parent];
        above->appendRow(items_.emplace_back(make_item(node, static_cast<int>(items_.size()))));
    }
    // Five nodes in five top rows need no expanders; five nodes in two top rows do.
    view_->setRootIsDecorated(std::ssize(nodes_) > model_->rowCount());
    if (nodes_.empty())
        return true;

    const auto current = std::ranges::find(nodes_, source().record(), &TreeNode::record);
    // A current row that gave no node also leads to the first one, which keeps the index below in
    // range.
    const bool from_top = lvzdyhore || source().record() == 1 || current == nodes_.end();
    view_->setCurrentIndex(items_[from_top ? 0 : current - nodes_.begin()]->index());
    view_->scrollTo(view_->currentIndex());
    return true;
}

const TreeNode& Treeviewcontrol::node_at(const QModelIndex& index) const {
    return nodes_.at(index.data(Qt::UserRole).toInt());
}

bool Treeviewcontrol::stand_on(const TreeNode& node) {
    Cursor& rows = source();
    const qint64 before = rows.record();
    if (rows.go_to(node.record))
        return true;
    rows.go_to(before);
    return false;
}

void Treeviewcontrol::choose(const QModelIndex& index) {
    // An invalid index has no data, and `node_at` would read that as place 0.
    if (!index.isValid())
        return;
    // The node is copied because setting the value calls the host, and a refill from there would
    // replace `nodes_`.
    perform([this, node = node_at(index)] {
        // The column is set before the value, so the host finds both matching when it is called.
        if (stand_on(node) && !node.cdabatag.isEmpty())
            cpoletag = node.cdabatag;
        set_vhodnota(node.tag);
    });
}

void Treeviewcontrol::nodeexpand() {
    for (const QStandardItem* item : items_)
        if (!lenozn || item->checkState() == Qt::Checked)
            view_->expand(item->index());
}

void Treeviewcontrol::fill_item_menu(QMenu& menu) {
    add_entry(menu, "Otvoriť", [this] { nodeexpand(); });
    if (uprava) {
        menu.addSeparator();
        add_entry(menu, "Pridať záznam", {}, false);
        add_entry(menu, "Upraviť záznam", uprava);
        add_entry(menu, "Zrušiť záznam", {}, false);
    }
    add_host_entries(menu);
}

}  // namespace ravik
