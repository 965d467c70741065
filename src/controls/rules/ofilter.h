#pragma once

#include "frame/context.h"
#include "schema/browsing.h"

namespace ravik {

/// The conditions in use, joined.
struct Filters {
    QString pfilter;      ///< All their expressions: what a report prints.
    QString pfilterbrow;  ///< Without those on the mark column: what the grid shows.
    QString podm_sql;     ///< Their expressions for a server, where somebody wrote them.
    QString e_tlpodm;     ///< Their texts, for the head of a printout.
};

/// One item of a code list such as "!S,P,j".
struct ConditionCode {
    QString written;         ///< The item as it stands in the list.
    QString kod;             ///< As the catalogue has it.
    bool inserted = false;   ///< Otherwise only the condition window offers it.
    bool mandatory = false;  ///< "!" or "@".
    bool hidden = false;     ///< "@".
};

/// The items of a code list, in its order.
std::vector<ConditionCode> parse_code_list(const QString& codes);

/// The filter builder: it keeps the cursor of conditions, which it creates when that is missing.
class Ofilter {
public:
    explicit Ofilter(const Context& context, QString cdabafilter = pompodm::table);

    Cursor& rows() const;
    /// The catalogue's row; nothing when it has none, or does not offer the condition now.
    std::optional<Record> offered(const QString& kod) const;
    /// What a catalogue row means with its default value, as cells of the cursor.
    Record condition_from(const Record& entry) const;
    /// The same for a column that lies between two days, of which one may be empty.
    Record period(const QString& column, const QString& name, QDate from, QDate to) const;
    /// The type of a column of the browsed table, where that is known.
    std::optional<FieldType> type_of(const QString& column) const;

    /// Empties the cursor and fills it from a code list.
    void defapodmienka(const QString& codes);
    /// Joins the rows in use, and hands `pfilter` and `e_tlpodm` to the settings for reports.
    Filters vytvorvyraz() const;
    /// Lists what was added and is in use, and hides what was added and is not.
    void upravzoznam();
    void podmvytvor() { upravzoznam(); }  ///< The same, by the name the condition window calls.

    std::optional<Record> find(const QString& kod) const;
    /// Puts the condition of that code in use, in its own row or a new one.
    void write(const QString& kod, Record condition);
    /// Its row goes, unless it came from the code list. A mandatory one stays in force.
    void switch_off(const QString& kod);

    /// Makes a node the tree's one condition; an empty value takes that out of use. `exactly` is
    /// for a code that other codes begin with.
    void choose_node(const QString& column, const Value& tag, bool exactly = false);
    /// Lists the tree's condition among the others, or hides it there.
    void show_tree_rows(bool show);

    QString calias;              ///< The browsed alias; may be empty.
    bool lprenosfiltra = false;  ///< Offered conditions that are in use outlive a refill.

private:
    std::optional<Record> row_for(const ConditionCode& code) const;
    Records select(const Sql& condition) const;
    void put(const Sql& which, Record condition);
    void update(const Record& values, const Sql& condition);

    Context context_;
    QString cdabafilter_;  ///< The alias of the cursor of conditions.
};

}  // namespace ravik
