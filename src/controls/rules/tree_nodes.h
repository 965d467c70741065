#pragma once

#include "platform/store/cursor.h"

namespace ravik {

/// Which columns of a code table make a tree. By the tree-code rule, a row's key is its code and
/// "_", and its parent is another row's key, or "0_" at the top.
struct TreeColumns {
    QString cpolekey = "key";        ///< Unless it is a text column, the tag stands in for it.
    QString cpoleparent = "parent";  ///< Unless it is a text column, every row is a root.
    QString cpoletext = "text";      ///< The node's text.
    QString cpoletag;                ///< What a chosen node hands to the host.
    QString cpoleimage = "image";    ///< The name of the node's picture.
    QString cpolecheck;              ///< The node's check mark.
    bool lzakazorderkey = false;     ///< The source's order, not that of parent and key.
};

struct TreeNode {
    qint64 record = 0;
    QString key;      ///< Ends in "_".
    int parent = -1;  ///< The place of an earlier node; -1 for a root.
    QString text;
    Value tag;
    QString cdabatag;  ///< The column that the tag stands for, where the row names one.
    QString image;
    bool checked = false;
};

/// In one pass: a row whose parent has not come yet, or whose key is taken, is left out. The source
/// stays on its row.
std::vector<TreeNode> tree_nodes(Cursor& source, const TreeColumns& columns);

}  // namespace ravik
