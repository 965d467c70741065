// The mail templates of `Rvkmail`.

#include "autkom/channels/rvkmail.h"
#include "platform/core/text.h"
#include "platform/expr/expression.h"
#include "platform/store/database.h"
#include "schema/catalogue.h"
#include "schema/channels.h"

namespace ravik {
namespace {

// Builds a mail's body from a stored template chosen by `cidmailident`. The program database's row
// supplies the HTML body, the plain body and the placeholder lines; a row of the company database
// may then replace the bodies, but not the placeholders. Expressions are evaluated against the
// caller's data through a scope that refuses secrets, and their results go into both bodies before
// one becomes `cmessage`.
constexpr int most_placeholders = 6;

// A secret setting counts only without an alias or under `m`, while a secret column counts under
// any alias, since the tables are checked by column name alone.
bool is_secret(const QString& alias, const QString& name) {
    for (const SettingsDeclaration& file : catalogue().settings_files) {
        const SettingInfo* setting = file.find(name);
        if (setting && setting->secret && (alias.isEmpty() || alias == u"m"))
            return true;
    }
    return std::ranges::any_of(catalogue().tables, [&](const TableDeclaration& table) {
        return table.secret_columns.contains(name, Qt::CaseInsensitive);
    });
}

/// What the host gives a template, without its passwords.
class TemplateScope : public InnerScope {
public:
    using InnerScope::InnerScope;
    std::optional<Value> value(const QString& alias, const QString& name) const override {
        // `createtext` catches this error like any failed expression, so the placeholder stays in
        // the mail.
        if (is_secret(alias, name))
            throw ExpressionError("Šablóna nemôže čítať heslo " + name + ".");
        return InnerScope::value(alias, name);
    }
};

/// The first row whose key begins with `key`.
std::optional<Record> first_of(Database& database, const QString& table, const QString& key) {
    if (!database.has_table(table))
        return std::nullopt;
    // Ordering by `ident` settles which row wins when several match: key "AB" takes "AB1" before
    // "AB2".
    for (Record& row : database.select(table, {}, "ident")) {
        if (row.get(maismsini::ident).startsWith(key))
            return std::move(row);
    }
    return std::nullopt;
}

/// The placeholder of a line: its second item, up to the "}}" that closes it, since the
/// expression may hold commas of its own.
QString placeholder_of(const QString& line) {
    const QString rest = line.section(',', 1);
    const qsizetype open = rest.indexOf("{{");
    const qsizetype close = open < 0 ? -1 : rest.indexOf("}}", open + 2);
    // For "Name,{{f(a,b)}},x" this gives "{{f(a,b)}}"; without a closed pair, the item ends at the
    // next comma.
    return (close < 0 ? rest.section(',', 0, 0) : rest.left(close + 2)).trimmed();
}

/// The placeholder's expression, or nothing.
std::optional<QString> expression_of(const QString& placeholder) {
    const qsizetype open = placeholder.indexOf("{{");
    const qsizetype close = open < 0 ? -1 : placeholder.indexOf("}}", open + 2);
    if (close < 0)
        return std::nullopt;
    return placeholder.mid(open + 2, close - open - 2);
}

}  // namespace

void Rvkmail::createtext(Database& program, Database& company, const Scope& data) {
    const QString key = rtrim(cidmailident);
    // An empty key would match the first row of the table, as every string begins with it.
    if (key.isEmpty())
        return;
    if (!program.has_table(maismsini::table))
        program.create_table(catalogue().find_table(maismsini::table)->structure);
    const auto found = first_of(program, maismsini::table, key);
    if (!found)
        return;
    cmessagehtm = alltrim(found->get(maismsini::maildefa));
    cmessagetxt = alltrim(found->get(maismsini::txtdefa));
    // Lines after the sixth are no placeholders.
    const QStringList lines =
        found->get(maismsini::klucslova).split('\n').mid(0, most_placeholders);
    for (int i = 0; i < lines.size(); ++i)
        mht_info[i] = placeholder_of(lines[i]);
    lhtml = !cmessagehtm.isEmpty();

    if (const auto own = first_of(company, inimaisms::table, key)) {
        if (!is_blank(own->get(inimaisms::text_tmail))) {
            cmessagetxt = alltrim(own->get(inimaisms::text_tmail));
            lhtml = false;
        }
        // Checked after the plain text, so HTML wins when the company fills both; a company with
        // only plain text turns off the program's HTML.
        if (!is_blank(own->get(inimaisms::text_mail))) {
            lhtml = true;
            cmessagehtm = alltrim(own->get(inimaisms::text_mail));
        }
    }

    const TemplateScope scope(data);
    for (int i = 0; i < lines.size(); ++i) {
        const auto expression = expression_of(mht_info[i]);
        if (!expression)
            continue;
        // A placeholder that cannot be filled stays, so that the reader sees what is missing.
        try {
            const Value value = Expression(*expression).evaluate(scope);
            // Only text is inserted; a number or date leaves its placeholder standing, so the
            // expression itself must convert it.
            if (!value.is(Value::Type::Text))
                continue;
            const QString filled = alltrim(value.text());
            cmessagehtm.replace(mht_info[i], filled);
            cmessagetxt.replace(mht_info[i], filled);
        } catch (const ExpressionError&) {
        }
    }
    cmessage = lhtml ? cmessagehtm : cmessagetxt;
}

}  // namespace ravik
