#pragma once

#include "platform/store/column.h"

namespace ravik {

enum class TagKind {
    Regular,
    Unique,     ///< Allows equal keys, but as an order shows only the first row of each.
    Candidate,  ///< Refuses equal keys among the rows that are not deleted.
    Primary,    ///< The same; the table's main key.
};

/// An index, and the order that a cursor gets by its name.
struct Tag {
    QString name;
    /// Columns joined by "+", each plain or, to be blind to case, in UPPER(): "UPPER(nazov)+datum".
    QString key;
    TagKind kind = TagKind::Regular;
    bool descending = false;
    QString filter;  ///< An expression over the table's own columns; only its rows are indexed.
    /// A relation: a key that is not empty must be a key of this tag of this table. Cursors keep
    /// it; plain SQL does not.
    QString parent_table;
    QString parent_tag;

    bool refuses_duplicates() const { return kind >= TagKind::Candidate; }
    friend bool operator==(const Tag&, const Tag&) = default;
};

/// One column of a key or an order.
struct KeyPart {
    QString column;
    bool folded = false;  ///< Compared in capitals.
    bool descending = false;
};

/// Reads a tag's key, or an order such as "datum DESC, UPPER(nazov)". Throws `BadValue`.
std::vector<KeyPart> parse_key(const QString& key);

/// The structure of a table. The record number and the store's hidden columns are not in it.
struct Table {
    QString name;  ///< In lower case.
    Fields fields;
    std::vector<Tag> tags;
    /// Text columns that people search in, letter case and diacritics aside. Each has a hidden
    /// twin in plain capitals, so that a search reads the twin instead of folding every row.
    QStringList searched = {};

    const Field* find_field(const QString& column) const;
    const Tag* find_tag(const QString& tag) const;
    const Tag* primary_key() const;
    /// Throws `NotFound`.
    const Field& field(const QString& column) const;
};

/// A value as a column of another type holds it. Throws `BadValue` unless that is all it says. A
/// text becomes a logical that is true unless it is empty or says false ("0", "F", "N", ".F.").
Value converted(const Value& value, const Field& to);

}  // namespace ravik
