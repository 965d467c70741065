/*
 * Turns the lines of a memo into rows of a work cursor and back. The constructor creates the
 * cursor empty, cretaz fills it, others change its rows through the workspace, and cursor_to_prem
 * checks them and writes the memo. The destructor closes the cursor, so the workspace must outlive
 * the engine.
 */
#include "controls/rules/memoengine.h"

#include "frame/text_lists.h"
#include "platform/core/text.h"

namespace ravik {
namespace {

// Several engines may live at once, so each takes the first free number: with _memo1 open, the
// next is _memo2.
QString free_alias(const Workspace& workspace) {
    for (int number = 1;; ++number)
        if (const QString alias = QString("_memo%1").arg(number); !workspace.is_open(alias))
            return alias;
}

Fields fields_of(const MemoSource& source) {
    const QStringList widths = aretaz(source.ccurvelkpoli);
    Fields fields;
    // The number of fields made so far is the index of the matching width. Widths "10,20" for
    // three names give 10, 20 and the default 30.
    for (const QString& name : aretaz(source.ccurmenapoli))
        fields.push_back(
            {lower(name), types::text(widths.value(std::ssize(fields), "30").toInt())});
    return fields;
}

// Without quoting, a comma would be read back as the start of another value, and a line break as
// another row.
bool breaks_format(const QString& value) {
    return value.contains(',') || value.contains('\r') || value.contains('\n');
}

}  // namespace

Memoengine::Memoengine(const Context& context, MemoSource source)
    : context_(context), source_(std::move(source)), ccursor_(free_alias(context.workspace)) {
    const Fields fields = fields_of(source_);
    const qsizetype stored = aretaz(source_.ccurdatapolia).size();
    // Limited to the number of columns, because cretaz uses it to index the fields.
    ncurpocpoli_ = stored ? std::min<qsizetype>(stored, std::ssize(fields)) : std::ssize(fields);
    context_.workspace.create({ccursor_, fields}).set_buffering(Buffering::OptimisticRow);
}

Memoengine::~Memoengine() {
    context_.workspace.close(ccursor_);
}

Cursor& Memoengine::memo_table() const {
    return context_.workspace[source_.cmenozdroj.section('.', 0, 0)];
}

QString Memoengine::memo_column() const {
    return source_.cmenozdroj.section('.', 1);
}

void Memoengine::cretaz() {
    if (!source_.cmenozdroj.isEmpty())
        source_.cretazec = memo_table().value(memo_column()).as<QString>();
    rows().clear();
    // Splitting at "\n" and dropping one "\r" reads lines with either ending.
    for (QString line : source_.cretazec.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (is_blank(line))
            continue;
        const QStringList values = line.split(',');
        Record row;
        // Surplus values are ignored and missing ones leave their columns unset: "a,b,c" with two
        // stored columns gives a and b.
        for (qsizetype i = 0; i < std::min(values.size(), ncurpocpoli_); ++i)
            row.set({rows().fields()[i].name, values[i]});
        rows().append(row);
    }
    rows().first();
}

std::optional<QString> Memoengine::cursor_to_prem() {
    // The cursor buffers its row, while the select below reads through the database, so the last
    // edit must be committed first.
    rows().commit();
    QStringList lines;
    for (const Record& row : rows().database().select(ccursor_)) {
        QStringList values;
        for (const Field& field : rows().fields())
            values << alltrim(row.value(field.name).as<QString>());
        if (values.join(QString()).isEmpty())
            continue;
        // Cutting comes before the check, so a comma in a column that is not stored does no harm.
        values.resize(ncurpocpoli_);
        if (const auto bad = std::ranges::find_if(values, breaks_format); bad != values.end()) {
            context_.dialogs.warn(QString("Hodnota „%1“ nesmie obsahovať čiarku ani nový riadok. "
                                          "Zoznam sa uloží až po jej oprave.")
                                      .arg(*bad),
                                  "Upozornenie");
            return std::nullopt;
        }
        lines << values.join(',');
    }
    // In the memo each line ends with "\r\n", the last one too; the answer has the separator only
    // between lines.
    if (!source_.cmenozdroj.isEmpty())
        memo_table().set_value(memo_column(),
                               lines.isEmpty() ? QString() : lines.join("\r\n") + "\r\n");
    return lines.join(source_.coddelovac.isEmpty() ? "\n" : source_.coddelovac);
}

}  // namespace ravik
