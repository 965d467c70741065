#pragma once

#include "controls/rules/tree_nodes.h"
#include "controls/source_control.h"

class QStandardItem;
class QStandardItemModel;
class QTreeView;

namespace ravik {

/// A code table as a tree. Its value is the chosen node's tag.
class Treeviewcontrol : public SourceControl, public TreeColumns {
public:
    explicit Treeviewcontrol(const Context& context, QWidget* parent = nullptr);

    bool lvzdyhore = false;  ///< A fill selects the first node, not that of the current row.
    bool lenozn = false;     ///< "Otvoriť" opens only the nodes with a check mark.
    /// Edits the current row. With it the menu offers the record entries: `lciedit`.
    std::function<void()> uprava;

    void init() override { naplnobsah(); }
    /// Builds the nodes anew; false when there is no `cdaba`.
    bool naplnobsah();
    /// Opens every node, or with `lenozn` those with a check mark.
    void nodeexpand();
    void fill_item_menu(QMenu& menu) override;

    const std::vector<TreeNode>& nodes() const { return nodes_; }
    QTreeView& view() const { return *view_; }

private:
    QStandardItem* make_item(const TreeNode& node, int place) const;
    const TreeNode& node_at(const QModelIndex& index) const;
    bool stand_on(const TreeNode& node);
    void choose(const QModelIndex& index);

    QTreeView* view_;
    QStandardItemModel* model_;
    std::vector<TreeNode> nodes_;
    std::vector<QStandardItem*> items_;  ///< By the places of their nodes.
    bool filling_ = false;
};

}  // namespace ravik
