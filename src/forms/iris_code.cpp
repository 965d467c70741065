/*
 * Takes a comma-joined repair code apart into seven positional fields, joins them again, and
 * builds the lists of codes to choose from. The symptom field is held twice, whole in `iris_symc`
 * and in parts beside it; composing reads only the whole one, so edited parts have to go through
 * `join_symptom_field` first. The lists share no state with the code: they read the database on
 * every call, and nearly all pass through `rows_of`, with a filter that depends on the code set's
 * letter and often is `in_set`.
 */
#include "forms/iris_code.h"

#include "schema/environment.h"
#include "schema/iris_codes.h"

namespace ravik {
namespace {

using namespace iris_codes;

// Applied only when a code is composed; a longer part number that is loaded stays whole in its
// field.
constexpr int part_number_width = 14;

QString without_commas(QString text) {
    return text.remove(',');
}

/// Whether the code set of the letter has the row, as most lists decide it.
bool in_set(const Record& row, const QString& letter) {
    const QString philips = row.get_or(cphilips, {});
    const QString sets = row.get_or(irceced, {});
    if (letter == "C")
        return philips.contains("CE");
    if (letter == "P")
        return philips.contains("DAP");
    if (letter == "W")
        return sets.contains('W');
    if (letter == "X")
        return sets.contains('W') || sets.contains('S');
    if (letter == "Y")
        return sets.contains('S');
    // "A" accepts every row, while an empty or unknown letter needs the mark 'B'. Callers use
    // this: they pass an empty letter to ask for the 'B' rows.
    return letter == "A" || sets.contains('B');
}

/// The name in the interface's language where the table has it, else the Slovak one.
QString translated_name(const Record& row, const QString& language) {
    const QString column = "nazov_" + language.toLower();
    if (language != "SK" && row.has(column) && !row.value(column).text().trimmed().isEmpty())
        return row.value(column).text().trimmed();
    return row.get_or(nazov, {}).trimmed();
}

Choices rows_of(const Context& context, const QString& table,
                const std::function<bool(const Record&)>& offered, const QString& between) {
    const QString language = context[e_jazyk].trimmed();
    Choices choices;
    for (const Record& row : context.database().select(table, {}, kod.name())) {
        if (!offered(row))
            continue;
        const QString code = row.get(kod).trimmed();
        // The caption carries the code and the name, the value the trimmed code alone; `between`
        // only spaces the caption.
        choices.push_back({code + between + translated_name(row, language), code});
    }
    return choices;
}

}  // namespace

void IrisCode::load(const QString& iris_full) {
    iris_rozdel(iris_full);
    if (iris_flag.isEmpty())
        iris_flag = "0";
}

void IrisCode::iris_rozdel(const QString& iris_vysl) {
    // The position in the text decides the field, so this order must match the one in
    // `iris_vytvor` and `iris_kont`. Pieces after the seventh are dropped.
    QString* fields[] = {&iris_flag,  &iris_symc, &iris_partno, &iris_refno,
                         &iris_sectc, &iris_defc, &iris_repac};
    const QStringList pieces = iris_vysl.split(',');
    for (qsizetype at = 0; at < pieces.size() && at < std::ssize(fields); ++at)
        *fields[at] = pieces[at];
    // Runs even when the text has no second piece; the parts then follow the symptom field that
    // was kept.
    set_symptom_field(iris_symc);
}

// Empty fields keep their place, so the result has six commas whatever is filled: flag "1" and
// symptom "1234" alone give "1,1234,,,,,". The part number is cut before its commas go, so a comma
// counts towards the 14 characters.
QString IrisCode::iris_vytvor() const {
    return QStringList{iris_flag,  iris_symc,  iris_partno.left(part_number_width),
                       iris_refno, iris_sectc, iris_defc,
                       iris_repac}
        .replaceInStrings(",", "")
        .join(',');
}

// Anything but a text counts as empty and leaves the fields untouched. Only the seven fields are
// loaded here; the parts of the symptom field are not derived again.
int IrisCode::iris_kont(const Value& text) {
    if (!text.is(Value::Type::Text) || text.text().isEmpty())
        return iris_status = 0;
    const QStringList pieces = text.text().split(',');
    QString* fields[] = {&iris_flag,  &iris_symc, &iris_partno, &iris_refno,
                         &iris_sectc, &iris_defc, &iris_repac};
    for (qsizetype at = 0; at < pieces.size() && at < std::ssize(fields); ++at)
        *fields[at] = pieces[at];
    return iris_status = pieces.size() >= 2 ? 1 : 2;
}

// "1234" gives condition "1", symptom code "234" and main codes "2" and "3". A shorter text leaves
// the parts it does not reach empty.
void IrisCode::set_symptom_field(const QString& text) {
    iris_symc = without_commas(text);
    iris_z = iris_symc.left(1);
    iris_kod = iris_symc.mid(1);
    iris_r = iris_symc.mid(1, 1);
    iris_s = iris_symc.mid(2, 1);
}

// Leaves `iris_r` and `iris_s` as they are; only `set_symptom_field` derives them.
void IrisCode::join_symptom_field() {
    iris_symc = without_commas(iris_z + iris_kod);
}

QString zrusmedzery(const Value& text) {
    if (!text.is(Value::Type::Text))
        return {};
    QString plain = text.text();
    // Each character is removed wherever it stands: "AB-12/3.4" becomes "AB1234".
    for (const QChar removed : {u'/', u'-', u'.', u' ', u','})
        plain.remove(removed);
    return plain;
}

Choices iris_choices(const Context& context, IrisList list, const QString& ctypiris,
                     bool lphildap) {
    const QString letter = ctypiris.trimmed();
    const auto by_set = [&](const Record& row) { return in_set(row, letter); };
    switch (list) {
    case IrisList::Condition:
        // `in_set` would accept every row for "A", so the empty letter narrows this list to the
        // rows marked 'B'.
        return rows_of(
            context, iriscond,
            [&](const Record& row) { return in_set(row, letter == "A" ? QString() : letter); },
            "    ");
    case IrisList::MainSymptom1: return rows_of(context, iriskodr, by_set, "    ");
    case IrisList::MainSymptom2:
        return rows_of(
            context, iriskods, [](const Record&) { return true; }, "    ");
    case IrisList::Section: return iris_sections(context, letter, {});
    case IrisList::Defect: return rows_of(context, lphildap ? irisddap : irischy, by_set, "    ");
    case IrisList::Repair:
        return rows_of(
            context, irisopr,
            [&](const Record& row) {
                // Only the two Philips sets narrow the repairs; any other letter is offered all
                // rows.
                return (letter != "C" && letter != "P") || in_set(row, letter);
            },
            "    ");
    }
    return {};
}

Choices iris_areas(const Context& context, const QString& ctypiris) {
    const QString letter = ctypiris.trimmed();
    const QString language = context[e_jazyk].trimmed().toUpper();
    // Areas know just two groups, so "X" and "Y" see the same ones here, although `in_set` tells
    // them apart. "C" belongs to the 'B' group.
    const bool is_wide_set = QStringList{"P", "W", "X", "Y"}.contains(letter);
    Choices choices{{language == "CZ"   ? "Všechny"
                     : language == "EN" ? "All"
                                        : "Všetky",
                     QString(" ")}};
    for (const Record& row : context.database().select(irisosec, {}, oblast.name())) {
        const QString sets = row.get_or(irceced, {});
        const bool offered =
            is_wide_set ? sets.contains('W') || sets.contains('S') : sets.contains('B');
        if (offered)
            choices.push_back({translated_name(row, language), row.get(oblast).trimmed()});
    }
    choices.push_back({"Netechnická chyba", QString("N")});
    return choices;
}

Choices iris_sections(const Context& context, const QString& ctypiris, const QString& area) {
    const QString letter = ctypiris.trimmed();
    const QString chosen = area.trimmed();
    // These rows come from a table of their own, with names in one language only, and neither the
    // set nor the area filters them.
    if (chosen == u"N") {
        Choices choices;
        for (const Record& row : context.database().select(irisnet, {}, kod.name())) {
            const QString code = row.get(kod).trimmed();
            choices.push_back({code + ' ' + row.get_or(nazov, {}).trimmed(), code});
        }
        return choices;
    }
    // Within an area only the Philips sets keep their mark; every other set takes the area's rows.
    const bool keeps_its_set = chosen.isEmpty() || letter == u"C" || letter == u"P";
    return rows_of(
        context, irissec,
        [&](const Record& row) {
            const bool in_area = chosen.isEmpty() || row.get_or(oblast, {}).trimmed() == chosen;
            // For "W" without an area the empty letter asks for the mark 'B'. Once an area is
            // chosen, "W" takes all of its rows.
            return in_area && (!keeps_its_set || in_set(row, letter == "W" ? QString() : letter));
        },
        " ");
}

Choices iris_symptoms(const Context& context, const QString& ctypiris, const QString& iris_r,
                      const QString& iris_s) {
    const QString letter = ctypiris.trimmed();
    // An empty main code matches every row.
    const auto offered = [&](const Record& row) {
        // Each main code filters on its own: with "2" and a blank second code, all symptoms under
        // "2" stay.
        const bool main_codes_match =
            (iris_r.trimmed().isEmpty() || row.get_or(irisr, {}).trimmed() == iris_r.trimmed()) &&
            (iris_s.trimmed().isEmpty() || row.get_or(iriss, {}).trimmed() == iris_s.trimmed());
        return main_codes_match && (letter != "P" || in_set(row, letter));
    };
    return rows_of(context, iriskody, offered, " ");
}

}  // namespace ravik
