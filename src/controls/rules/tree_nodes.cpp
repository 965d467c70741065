/*
 * Turns the rows of a code table into a flat list in which a parent stands before its children.
 * The rows are first copied into a snapshot, sorted where they have parent codes, and one pass
 * then links each row to a node already placed. Which rows survive therefore depends on the order
 * of the snapshot.
 */
#include "controls/rules/tree_nodes.h"

#include "controls/rules/sources.h"
#include "platform/core/text.h"

#include <QHash>

namespace ravik {
namespace {

constexpr QStringView top = u"0_";

struct Listed {
    TreeNode node;
    QString parent;
};

bool is_text(const Cursor& source, const QString& column) {
    const Field* field = source.structure().find_field(column);
    return field && field->type.is_text();
}

/// A column that the source lacks gives nothing.
Value cell(const Cursor& row, const QString& column) {
    const Value value = row.structure().find_field(column) ? row.value(column) : Value();
    return value.is(Value::Type::Text) ? alltrim(value.as<QString>()) : value;
}

QString without_mark(const QString& key) {
    return key.endsWith('_') ? key.chopped(1) : key;
}

std::vector<Listed> snapshot(Cursor& source, const TreeColumns& columns) {
    const QString key_column =
        is_text(source, columns.cpolekey) ? columns.cpolekey : columns.cpoletag;
    const bool has_parents = is_text(source, columns.cpoleparent);
    // The loop below moves the cursor; this takes it back on return, also when a read throws.
    const KeptRow kept(source);
    std::vector<Listed> rows;
    for (const Cursor& row : source) {
        const Value key = cell(row, key_column);
        if (key.is_empty())
            continue;
        rows.push_back({{.record = row.record(),
                         .key = without_mark(key.text()) + '_',
                         .text = cell(row, columns.cpoletext).text(),
                         .tag = cell(row, columns.cpoletag),
                         .cdabatag = cell(row, "cdabatag").text(),
                         .image = cell(row, columns.cpoleimage).text(),
                         .checked = !cell(row, columns.cpolecheck).is_empty()},
                        has_parents ? cell(row, columns.cpoleparent).text() : top.toString()});
    }
    // Without the closing "_" a code sorts before the longer codes of its children.
    if (has_parents && !columns.lzakazorderkey)
        std::ranges::stable_sort(rows, {}, [](const Listed& row) {
            // With the mark kept, "11_" would sort before "1_", because "1" comes before "_". The
            // children of 11 would then precede 11 itself, whose parent is "1_", and the pass
            // would drop them.
            return std::pair(without_mark(row.parent), without_mark(row.node.key));
        });
    return rows;
}

}  // namespace

std::vector<TreeNode> tree_nodes(Cursor& source, const TreeColumns& columns) {
    std::vector<TreeNode> nodes;
    QHash<QString, int> places;
    for (auto& [node, parent] : snapshot(source, columns)) {
        const bool is_root = parent.startsWith(top);
        // Of rows with the same key the first wins. A dropped row is not entered in `places`, so
        // its descendants drop out too.
        if (places.contains(node.key) || (!is_root && !places.contains(parent)))
            continue;
        node.parent = is_root ? -1 : places[parent];
        places[node.key] = static_cast<int>(nodes.size());
        nodes.push_back(std::move(node));
    }
    return nodes;
}

}  // namespace ravik
