/*
 * Fills form templates in FDF from cursor rows or from an object's properties, and writes the
 * form's PDF beside the result when the template comes from the template table. The writers behind
 * fdf_vytvor first choose and check a template, then load it with start_text and find each field
 * by the bytes around its name. The text in work, the patterns already filled and a pending sign
 * are members, so one object fills one text at a time, in order. Separate routes compose a PDF
 * from page reports, save an XML text and build a client's command line.
 */
#include "print/export_fdf.h"
#include "print/fdf_syntax.h"

#include "frame/form_registry.h"
#include "frame/messages.h"
#include "frame/payment_texts.h"
#include "frame/startapp.h"
#include "platform/core/date_time.h"
#include "platform/core/error.h"
#include "platform/os/files.h"
#include "platform/report/layout.h"
#include "print/report_rows.h"
#include "schema/tax_forms.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace ravik {

namespace {

constexpr auto title = "Export PDF";
// Marks the place in a template's main text where fdf_vytvalias puts the finished page entries.
constexpr auto page_placeholder = "<<KIDPAGE>>";
/// The publisher's note in a template, in the bytes that the templates have it in.
constexpr auto printed_from_internet = "(Tla\\226ivo vytla\\226en\\351 z internetu)";
// The places of a page entry are looked for as <<KID01_1>> to <<KID01_9>>, so a larger count in
// the template table is cut to this.
constexpr int most_records_per_page = 9;
/// Page numbers of a form's page entries have two digits.
constexpr int most_pages = 99;
/// The data object's names are translated whatever data table a row of the translations is for.
constexpr int any_table = -1;

/// The forms that the payroll module writes whole, by what their template's name holds.
const std::pair<const char*, const char*> payroll_writers[] = {
    {"Hlasenie14-4-c", "m_fdf_rhlas14_4"}, {"Hlasenie14-3-c", "m_fdf_rhlas14_3"},
    {"Hlasenie13-4-c", "m_fdf_rhlas13_4"}, {"Hlasenie13-3-c", "m_fdf_rhlas13_3"},
    {"Hlasenie12-4-c", "m_fdf_rhlas12_4"}, {"Hlasenie12-3-c", "m_fdf_rhlas12_3"},
    {"Hlasenie10-3-c", "m_fdf_rhlas10_3"}, {"Prehlad12-3", "m_fdf_mprehl12_3"},
};

// For names and figures that Latin-1 can hold. Text typed by a user goes through upravznaky
// instead, which also escapes it.
QByteArray bytes(const QString& ascii) {
    return ascii.toLatin1();
}

/// A number with two decimals after the application's decimal mark, in full when it is long.
QString amount_text(Decimal number, QChar decimal_point) {
    // Two decimals are asked for whatever the column holds; the mark is exchanged afterwards, so
    // 1234.5 with a decimal comma gives 1234,50.
    QString text = number.text(2);
    if (decimal_point != '.')
        text.replace('.', decimal_point);
    return text;
}

// For example "č", U+010D, becomes \376\377\001\015: the byte-order mark and then the high and the
// low byte of the one unit.
QByteArray unicode_string(const QString& text) {
    // A PDF text string beyond its one-byte encoding: UTF-16BE after a byte-order mark, every
    // byte as three octal digits, so that no byte of it can close the string.
    QByteArray units("\xfe\xff");
    // Goes by UTF-16 units, so a character outside the basic plane gives its two surrogates, as
    // UTF-16BE wants.
    for (const QChar unit : text) {
        units += char(unit.unicode() >> 8);
        units += char(unit.unicode() & 0xff);
    }
    QByteArray escaped;
    // The cast to uchar matters: where char is signed, 0xfe would be a negative number and not
    // octal 376. The padding keeps a digit that follows from being read into the escape.
    for (const char byte : units)
        escaped += '\\' + QByteArray::number(uchar(byte), 8).rightJustified(3, '0');
    return escaped;
}

}  // namespace

// "forms/dp-c.fdf" gives "forms/dp-print.pdf", since "-c.fdf" is the six characters chopped off;
// "forms/dp.fdf" gives "forms/dp.pdf".
QString printable_pdf_of(const QString& form) {
    const QString name = QFileInfo(form).fileName();
    if (name.endsWith("-c.fdf", Qt::CaseInsensitive))
        return form.chopped(6) + "-print.pdf";
    // The dot is sought in the file name alone, so one in a folder's name is never taken for the
    // extension. A name that has no dot, or only a leading one, keeps all its characters.
    const qsizetype dot = name.lastIndexOf('.');
    return (dot > 0 ? form.chopped(name.size() - dot) : form) + ".pdf";
}

namespace {

/// The path as the FDF names its PDF: its bytes as the file system has them, with the string's
/// delimiters escaped.
QByteArray pdf_reference(const QString& path) {
    // "a(1).pdf" becomes "a\(1\).pdf"; unescaped, a lone bracket in a file name would end the
    // string early or leave it open.
    QByteArray escaped;
    for (const char byte : QFile::encodeName(path)) {
        if (byte == '(' || byte == ')' || byte == '\\')
            escaped += '\\';
        escaped += byte;
    }
    return escaped;
}

/// The field entry's name of a data column that the translations do not name.
QString untranslated_name(const QString& name) {
    // Expects the name in capitals, as zapisstring passes it. After the two fixed names one
    // leading underscore goes, and then every X turns into a hyphen unless the name now starts
    // with X: "_R1X2" gives "R1-2", while "X1X2" and "_X1" keep their X.
    QString fdf_name = name;
    if (fdf_name == "_RC")
        fdf_name = "RODNE_CISLO";
    else if (fdf_name == "_NEUPLAT")
        fdf_name = "NEUPLATNIT";
    else if (fdf_name.startsWith('_'))
        fdf_name.remove(0, 1);
    if (!fdf_name.startsWith('X'))
        fdf_name.replace('X', '-');
    return fdf_name;
}

/// The file name with its extension replaced.
QString with_extension(const QString& folder, const QString& name, const QString& extension) {
    // Only the last extension goes: "dp.v1.fdf" with "xml" becomes "dp.v1.xml". A name that is
    // itself an absolute path wins over the folder, because QDir::filePath returns it unchanged.
    QString base = name.trimmed();
    if (const int dot = base.lastIndexOf('.'); dot > 0)
        base.truncate(dot);
    return QDir(folder).filePath(base + "." + extension);
}

// True says only that xdg-open was found and started. It runs detached, so whether a program then
// showed the file is not known here.
bool open_with_desktop(const QString& path) {
    const QString opener = QStandardPaths::findExecutable("xdg-open");
    return !opener.isEmpty() &&
           QProcess::startDetached(opener, {QFileInfo(path).absoluteFilePath()});
}

}  // namespace

QString without_data_object(const QString& form) {
    return "Výkaz " + form +
           " plní formulár účtovníctva alebo miezd, ktorý nie je súčasťou programu.";
}

// Loads the pairs of a character and the code that upravznaky writes after a backslash. They are
// copied into codes_, so escaping does not read the table again.
ExportFdf::ExportFdf(const Context& context) : open_file(open_with_desktop), context_(context) {
    Cursor* codes = context_.workspace.find(fdf_code::table);
    try {
        if (!codes) {
            codes =
                &context_.workspace.open(context_.oapp.database_of(Home::Program), fdf_code::table);
            // Set only after the open succeeded, so the destructor closes the table just when this
            // object opened it and leaves one that was already open alone.
            opened_codes_ = true;
        }
        for (Cursor& row : *codes) {
            const QString character = row.value(fdf_code::znak).as<QString>();
            if (!character.isEmpty())
                codes_.emplace_back(character, row.value(fdf_code::kod).as<QString>().trimmed());
        }
    } catch (const Error&) {
        // Without the table the delimiters of a string are still escaped, so that no value
        // breaks the file.
        codes_ = {{"(", "("}, {")", ")"}, {"\\", "\\"}};
    }
}

// Closes by name what the constructor opened; a table found open belongs to whoever opened it.
ExportFdf::~ExportFdf() {
    if (opened_codes_)
        context_.workspace.close(fdf_code::table);
}

// Gives a value as the inside of a PDF string, trimmed. Characters with a code become a backslash
// and the code, other ASCII stays as it is, and the first character that is neither sends the
// whole value to unicode_string. Half a surrogate pair throws an Error, which fdf_vytvor turns
// into a message.
QByteArray ExportFdf::upravznaky(const QString& text) const {
    QByteArray escaped;
    const QString trimmed = text.trimmed();
    // Half of a surrogate pair stands for no character at all: no string of a form can hold it.
    if (!trimmed.isValidUtf16())
        throw Error("Hodnota „" + QString::fromUtf8(trimmed.toUtf8()) +
                    "“ má znak, ktorý sa do tlačiva nedá zapísať.");
    for (qsizetype at = 0; at < trimmed.size(); ++at) {
        // A surrogate pair is compared with the codes as one character; the index then steps over
        // its second half as well.
        const qsizetype length = trimmed.at(at).isHighSurrogate() ? 2 : 1;
        const QString character = trimmed.mid(at, length);
        at += length - 1;
        // The codes are asked before the ASCII test, since the brackets and the backslash are
        // ASCII too and must not pass unescaped.
        const auto code = std::find_if(codes_.begin(), codes_.end(),
                                       [&](const auto& row) { return row.first == character; });
        if (code != codes_.end())
            escaped += '\\' + code->second.toLatin1();
        else if (character.at(0).unicode() < 0x80)
            escaped += character.toLatin1();
        else
            return unicode_string(trimmed);
    }
    return escaped;
}

// Returns false in every case, so that a caller can report and give up in one return statement.
bool ExportFdf::fail(const QString& message) {
    rvmessagebox(context_, message, Icon::Stop, title);
    return false;
}

// Runs at the start of each choice of a template, because translated relies on the flag set here.
// A table that is not named or cannot be opened is no failure: the writers then derive the names
// themselves.
void ExportFdf::open_translations() {
    has_translations_ = false;
    if (transtable.trimmed().isEmpty())
        return;
    try {
        if (!context_.workspace.is_open(transtable))
            context_.workspace.open(transtable);
        has_translations_ = true;
    } catch (const Error&) {
        // The names are then derived.
    }
}

// Gives the form's name for a data column and, when the table has such a column, whether a zero is
// to be written. The first matching row decides. An empty name means there is no translation, yet
// the zero rule beside it can still be set.
std::pair<QString, std::optional<bool>> ExportFdf::translated(const QString& field,
                                                              int ntable) const {
    if (!has_translations_)
        return {};
    Cursor& rows = context_.workspace[transtable];
    const Fields& fields = rows.fields();
    // A translation table may lack the columns "table" and "tlacnulu", so their presence is
    // checked before they are read.
    const auto has = [&](const char* name) {
        return std::any_of(fields.begin(), fields.end(),
                           [&](const Field& each) { return each.name == name; });
    };
    const bool by_table = has("table");
    const bool has_zero_rule = has("tlacnulu");
    for (Cursor& row : rows) {
        if (row.value("pole").as<QString>().trimmed() != field)
            continue;
        // A negative ntable skips this test. Text that is no number counts as 0, so rows with a
        // blank table number match the 0 that page_entries asks for.
        if (by_table && ntable >= 0 && row.value("table").as<QString>().trimmed().toInt() != ntable)
            continue;
        std::optional<bool> zero;
        if (has_zero_rule)
            zero = row.value("tlacnulu").as<bool>();
        return {row.value("objfdf").as<QString>().trimmed(), zero};
    }
    return {};
}

// Fills chosen from a file or from the template table and checks it before anything is written.
// From a file only the FDF text is set, so there are no page entries and no PDF to write.
bool ExportFdf::choose_template(Template& chosen) {
    open_translations();
    if (!lfdfvzortable) {
        chosen.fdf = read_file(fdf_vzor);
        return is_fdf(chosen.fdf);
    }
    try {
        Cursor* rows = context_.workspace.find(fdf_vzory::table);
        if (!rows)
            rows = &context_.workspace.open(context_.oapp.database_of(Home::Program),
                                            fdf_vzory::table);
        // The current row is kept when it already is the wanted one; otherwise the search starts
        // again at the first row. Reaching the end means the template is not there, and the empty
        // texts are reported below.
        const QString wanted = fdf_vzor.trimmed();
        const auto matches = [&] {
            return rows->value(fdf_vzory::vzor).as<QString>().trimmed() == wanted;
        };
        if (rows->at_end() || !matches())
            for (rows->first(); !rows->at_end() && !matches();)
                rows->next();
        const bool found = !rows->at_end();
        if (found) {
            chosen.fdf = rows->value(fdf_vzory::fdffile).as<QByteArray>();
            chosen.pdf = rows->value(fdf_vzory::pdffile).as<QByteArray>();
            // A language's PDF replaces the basic one only when the row has it, so a form without
            // a translation still comes out.
            const auto other = [&](const Column<QByteArray>& column) {
                const QByteArray pdf = rows->value(column).as<QByteArray>();
                if (!pdf.isEmpty())
                    chosen.pdf = pdf;
            };
            if (cjazyk == "EN")
                other(fdf_vzory::pdffile_en);
            else if (cjazyk == "DE")
                other(fdf_vzory::pdffile_de);
            chosen.page = rows->value(fdf_vzory::fdfkidpage).as<QByteArray>();
            chosen.record = rows->value(fdf_vzory::fdfsubkid).as<QByteArray>();
            chosen.records_per_page = rows->value(fdf_vzory::nsubkids).as<Decimal>().to_int();
        }
    } catch (const Error&) {
        // Drops what was read before the failure, so that a half-read row ends in the message
        // below and not in a half-made form.
        chosen = {};
    }
    if (chosen.fdf.isEmpty() || chosen.pdf.isEmpty())
        return fail("Chyba pri načítaní predlohy PDF");
    // The page and record entries are checked as well, because they are inserted into the main
    // text later, when no further check is made.
    return is_fdf(chosen.fdf) && are_entries(chosen.page, "strany") &&
           are_entries(chosen.record, "záznamu");
}

// Three conditions, each with a message of its own: the FDF header, at least one field name, and a
// syntax in which fdf_fault finds nothing. The value_opening and value_closing searches work on
// this text afterwards.
bool ExportFdf::is_fdf(const QByteArray& text) {
    if (!text.trimmed().startsWith("%FDF"))
        return fail("Predloha " + fdf_vzor.trimmed() + " nie je súbor FDF.");
    if (!text.contains("/T"))
        return fail("Predloha " + fdf_vzor.trimmed() + " nemá žiadne polia.");
    if (const QString fault = fdf_fault(text, false); !fault.isEmpty())
        return fail("Predloha " + fdf_vzor.trimmed() + " je poškodená (" + fault +
                    "); tlačivo sa nevyplnilo.");
    return true;
}

// The word in what goes into the message as it stands, so it has to be in the case that the Slovak
// sentence needs.
bool ExportFdf::are_entries(const QByteArray& text, const char* what) {
    if (const QString fault = fdf_fault(text, true); !fault.isEmpty())
        return fail("Predloha " + QString(what) + " tlačiva " + fdf_vzor.trimmed() +
                    " je poškodená (" + fault + "); tlačivo sa nevyplnilo.");
    return true;
}

// Forgetting the filled patterns belongs to the new text: its fields hold the template's own
// values again, and the first value written has to replace them.
void ExportFdf::start_text(const QByteArray& text) {
    text_ = text;
    written_.clear();
}

// For entries that give the value before the name; the pattern starts with the bracket that closes
// the value. In "/V (0)/T (R1)" the pattern ")/T (R1)" and the value 5 give "/V (5)/T (R1)"; a
// second value 6 for the same pattern then gives 56.
void ExportFdf::insert_before(const QByteArray& pattern, const QByteArray& value) {
    // The template's own value gives way to the first one written; a further one follows it.
    if (!written_.contains(pattern)) {
        written_.insert(pattern);
        for (qsizetype at = text_.indexOf(pattern); at >= 0; at = text_.indexOf(pattern, at)) {
            // A negative result means that no opening bracket belongs to this one; the value is
            // then put in front of the pattern and nothing is removed.
            const qsizetype open = value_opening(text_, at);
            if (open >= 0) {
                text_.replace(open + 1, at - open - 1, value);
                at = open + 1 + value.size();
            } else {
                text_.insert(at, value);
                at += value.size();
            }
            // Steps past the pattern just handled. Without it the search would find the same place
            // again and never end.
            at += pattern.size();
        }
        return;
    }
    text_.replace(pattern, value + pattern);
}

// The mirror of insert_before for entries that name the field first: the pattern "/T(r1)/V(" ends
// with the opening bracket, and what stands between it and its closing bracket is replaced.
void ExportFdf::insert_after(const QByteArray& pattern, const QByteArray& value) {
    if (!written_.contains(pattern)) {
        written_.insert(pattern);
        for (qsizetype at = text_.indexOf(pattern); at >= 0; at = text_.indexOf(pattern, at)) {
            const qsizetype open = at + pattern.size() - 1;  // The pattern ends with "/V(".
            const qsizetype close = value_closing(text_, open);
            if (close >= 0)
                text_.replace(open + 1, close - open - 1, value);
            else
                text_.insert(open + 1, value);
            // The search goes on behind the new value, so nothing inside the value is taken for a
            // field.
            at = open + 1 + value.size();
        }
        return;
    }
    text_.replace(pattern, pattern + value);
}

// Writes the current row of data_alias_ into text_, column by column. The order of the columns
// matters, because a sign column affects the one after it. ntable picks the rows of the
// translations.
void ExportFdf::zapisstring(int ntable) {
    // Forms with this mark have no space between /T and the bracket in the second pattern of
    // write_field.
    lnospaces = fdf_vzor.toUpper().contains("OZN493");
    const QString form = fdf_vzor.toUpper();
    static const char* const without_signs[] = {"DMV", "UVPOD", "13", "14", "15", "16", "17", "18"};
    // A template whose name holds one of these marks anywhere has no sign columns; a column ending
    // in Z is then written like any other.
    const bool has_signs = std::none_of(std::begin(without_signs), std::end(without_signs),
                                        [&](const char* mark) { return form.contains(mark); });
    const QChar decimal_point = context_.oapp.setup().decimal_point;
    const bool century = context_.oapp.setup().century;
    Cursor& rows = context_.workspace[data_alias_];
    for (const Field& field : rows.fields()) {
        const QString name = field.name.toUpper();
        Value value = rows.value(field.name);
        bool zero_mandatory = lajnuly;
        const bool is_sign = has_signs && name.endsWith('Z');
        if (is_sign && name.endsWith('Z')) {
            // The sign of R10Z is taken from R10 in the same row. With R10 at -5.20, R10Z gives
            // "-", and R10, when it comes next, is written as 5.20.
            const QString companion = field.name.chopped(1);
            // Only an amount has a sign to give; a text companion leaves it "+".
            const auto amount =
                std::find_if(rows.fields().begin(), rows.fields().end(), [&](const Field& each) {
                    return each.name == companion && each.type.is_number();
                });
            const bool negative =
                amount != rows.fields().end() && rows.value(companion).as<Decimal>() < Decimal();
            value = QString(negative ? "-" : "+");
            // Makes the next column give its amount without a sign, which would otherwise be
            // printed twice.
            sign_ = true;
        } else if (name.endsWith("NP")) {
            // Such a column writes its zero, unless the translations rule otherwise. It leaves a
            // pending sign as it is, so it may stand between the sign and its amount.
            zero_mandatory = true;
        } else {
            if (sign_ && field.type.is_number())
                value = value.as<Decimal>().abs();
            // One sign serves one column: whatever its type, the first ordinary column after it
            // uses the sign up.
            sign_ = false;
        }

        const auto [translation, zero_rule] = translated(field.name.toLower(), ntable);
        // The table's rule also overrides the one for NP columns, but lajnuly stands above both
        // and writes every zero.
        if (!lajnuly && zero_rule)
            zero_mandatory = *zero_rule;
        const bool is_translated = !translation.isEmpty();
        const QString fdf_name = is_translated ? translation : untranslated_name(name);
        write_field(fdf_name, is_translated,
                    field_text(field, value, is_sign, zero_mandatory, decimal_point, century));
    }
}

// Turns a value into the text for the form, either whole or split into units and hundredths. A set
// split always means two fields, even when both its parts are empty.
ExportFdf::FieldText ExportFdf::field_text(const Field& field, const Value& value, bool is_sign,
                                           bool zero_mandatory, QChar decimal_point,
                                           bool century) const {
    FieldText text;
    // Comes before the tests of the type, because the value of a sign column was replaced by "+"
    // or "-" while the field still has the type of its column.
    if (is_sign) {
        text.whole = value.as<QString>();
    } else if (field.type.is_number()) {
        const Decimal number = value.as<Decimal>();
        if (ldescisla) {
            // A zero that need not be written gives two empty parts rather than no split, so
            // write_field still clears the template's values in both fields.
            if (number.is_zero())
                text.split = zero_mandatory ? std::pair<QString, QString>{"0", "00"}
                                            : std::pair<QString, QString>{};
            else
                text.split = {{u_convinttostr(number), u_convdestostr(number)}};
        } else if (number.is_zero()) {
            text.whole = zero_mandatory ? "0" : "";
        } else {
            text.whole = amount_text(number, decimal_point);
        }
    } else if (field.type.kind == Kind::Logical) {
        text.whole = value.as<bool>() ? "x" : "";
    } else if (field.type.kind == Kind::Date || field.type.kind == Kind::DateTime) {
        // Only the day of a moment is used, and an empty date leaves its field empty.
        const QDate date = value.as<QDate>();
        text.whole = date.isValid() ? date_text(date, century) : QString();
    } else {
        text.whole = value.as<QString>();
    }
    return text;
}

// Tries the name in up to three spellings: as given, in lower case unless it was translated, and
// the second pattern in capitals. A column for which the form has no entry is passed over
// silently.
void ExportFdf::write_field(const QString& fdf_name, bool is_translated, const FieldText& text) {
    const QString lower = is_translated ? fdf_name : fdf_name.toLower();
    const QByteArray upper_name = bytes(fdf_name), lower_name = bytes(lower);
    QByteArray first, second, third;
    if (lzdroj_tv) {
        first = "/T(" + upper_name + ")/V(";
        second = "/T(" + lower_name + ")/V(";
    } else {
        first = ")/T (" + upper_name + ")";
        second = (lnospaces ? ")/T(" : ")/T (") + lower_name + ")";
    }
    // Differs from the first when the name is translated in mixed case or the second pattern
    // leaves out the space; otherwise it can be the very same pattern.
    third = second.toUpper();
    const auto occurs = [&](const QByteArray& pattern) { return text_.contains(pattern); };

    if (text.split) {
        // An untranslated R10 has its units under r10 and its hundredths under r10des when
        // cdescisla is "des", otherwise under r10d.
        const QByteArray hundredths_name = cdescisla == "des"
                                               ? bytes(fdf_name.toLower()) + "des"
                                               : (is_translated ? upper_name : lower_name) + "d";
        // Entries name first take both parts behind their value keys.
        const auto insert = [&](const QByteArray& pattern, const QByteArray& value) {
            lzdroj_tv ? insert_after(pattern, value) : insert_before(pattern, value);
        };
        insert(occurs(second) ? second : third, bytes(text.split->first));
        insert(lzdroj_tv ? "/T(" + hundredths_name + ")/V(" : ")/T (" + hundredths_name + ")",
               bytes(text.split->second));
        return;
    }
    const QByteArray escaped = upravznaky(text.whole);
    for (const QByteArray& pattern : {first, second, third}) {
        if (!occurs(pattern))
            continue;
        if (lzdroj_tv)
            insert_after(pattern, escaped);
        else
            insert_before(pattern, escaped);
        // One spelling takes the value. Since the first and the third can be equal, going on would
        // write a 5 twice and leave 55 in the field.
        break;
    }
}

// Makes the FDF point to the PDF in fdf_print. With no file name there the template's own
// reference stays.
void ExportFdf::name_print_file() {
    const QFileInfo print(fdf_print);
    if (print.fileName().isEmpty())
        return;
    if (!lfdfvzortable) {
        // A template read from a file has to name the PDF by the same file name; that name gives
        // way to the absolute path.
        text_.replace(QFile::encodeName(print.fileName()), pdf_reference(print.absoluteFilePath()));
        return;
    }
    // From the template table the PDF is written beside the FDF under a name of its own, which the
    // template's reference to its form does not know. The reference names that PDF alone, whatever
    // the template gave, so that it leads nowhere else.
    static const QRegularExpression reference(R"(/F\s*\(((?:[^()\\]|\\.)*)\))");
    // Latin-1 makes one character of each byte, so the positions of the match are valid in the
    // byte text as well. Only the first reference is changed, and a text without one stays as it
    // was.
    const QRegularExpressionMatch found = reference.match(QString::fromLatin1(text_));
    if (found.hasMatch())
        text_.replace(found.capturedStart(1), found.capturedLength(1),
                      pdf_reference(print.fileName()));
}

// Writes the PDF first and the FDF second, and removes the PDF when the FDF fails, so no form is
// left behind without its data. A null pdf means that the FDF alone is written.
bool ExportFdf::write_files(const QByteArray& fdf, const QByteArray* pdf) {
    // Compared without regard to case, because on some file systems two such names are one file
    // and the FDF would overwrite the PDF.
    if (pdf && QFileInfo(fdf_subor).absoluteFilePath().compare(
                   QFileInfo(fdf_print).absoluteFilePath(), Qt::CaseInsensitive) == 0)
        return fail("Súbor " + fdf_subor + " je tlačivo PDF výkazu; FDF zapíšte pod iným menom.");
    const auto write = [](const QString& path, const QByteArray& content) {
        // The reason is the one the user is told below, by the file's name.
        try {
            write_file(path, content);
            return true;
        } catch (const FileError&) {
            return false;
        }
    };
    if (pdf && !write(fdf_print, *pdf))
        return fail("Súbor " + fdf_print + " sa nedá zapísať.");
    if (!write(fdf_subor, fdf)) {
        if (pdf)
            remove_file(fdf_print);
        return fail("Súbor " + fdf_subor + " sa nedá zapísať.");
    }
    return true;
}

// Builds the entries of all pages from the rows of one table. With per_page 0 each row fills a
// page entry of its own; otherwise up to per_page rows fill record entries that go into the places
// of one page. It works in text_ and written_, so the caller has to save both.
QByteArray ExportFdf::page_entries(Cursor& rows, const Template& chosen, int per_page,
                                   const QByteArray& page_field) {
    QByteArray pages;
    int page = 0;
    for (rows.first(); !rows.at_end(); rows.next()) {
        // A form has no place for more pages: their records are not dropped unseen.
        if (++page > most_pages && per_page > 0)
            throw Error(QString("Údaje výkazu %1 sa nezmestia na %2 strán tlačiva.")
                            .arg(fdf_vzor.trimmed())
                            .arg(most_pages));
        QByteArray page_text;
        if (per_page == 0) {
            start_text(chosen.page);
            zapisstring(0);
            page_text = text_;
        } else {
            page_text = chosen.page;
            int entry = 1;
            for (; entry <= per_page; ++entry) {
                // The first record is the row that the outer loop stands on; only the further ones
                // move the cursor. With five rows and two to a page, the pages take rows 1 and 2,
                // 3 and 4, and then 5 alone.
                if (entry > 1 && !rows.next())
                    break;
                if (rows.at_end())
                    break;
                // Every record starts from a fresh copy of the record entry, so the same field
                // names can be filled again for the next row.
                start_text(chosen.record);
                zapisstring(0);
                page_text.replace("<<KID01_" + QByteArray::number(entry) + ">>", text_);
            }
            // The last page has fewer records: its empty places go.
            for (; entry <= most_records_per_page; ++entry)
                page_text.replace("<<KID01_" + QByteArray::number(entry) + ">>", "");
            // The page number becomes the name of the entry that holds the page's fields and also
            // the value of its page field.
            const QByteArray number = QByteArray::number(page);
            page_text.replace("<< /T ()/Kids", "<< /T (" + number + ")/Kids");
            page_text.replace("<< /V ()/T (" + page_field + ")>>",
                              "<< /V (" + number + ")/T (" + page_field + ")>>");
        }
        pages += "\r\n" + page_text;
        // The inner loop may already have run off the end; the outer one must not try to move on
        // from there.
        if (rows.at_end())
            break;
    }
    return pages;
}

// The writer for data in cursors: one table named calias, or several named calias_1, calias_2 and
// so on, all written into the same text.
bool ExportFdf::fdf_vytvalias() {
    Template chosen;
    if (!choose_template(chosen))
        return false;
    QStringList aliases;
    if (npoctables <= 1) {
        npoctables = 1;
        aliases << calias;
    } else {
        for (int table = 1; table <= npoctables; ++table)
            aliases << calias + "_" + QString::number(table);
    }
    // The first table has to be open already. False comes back without a message, unlike the
    // failures of the template.
    if (!context_.workspace.is_open(aliases.first()))
        return false;

    start_text(chosen.fdf);
    // The patterns are searched for byte by byte, so ") /T (" is brought to the form without the
    // space that insert_before is given.
    text_.replace(") /T (", ")/T (");
    sign_ = false;
    // A count of -1 does not mean pages filled by rows: the page entry is then put in once,
    // unfilled, after all the tables.
    const bool with_pages = !chosen.page.isEmpty() && chosen.records_per_page >= 0;
    const int per_page = std::min(chosen.records_per_page, most_records_per_page);
    const bool lower_page_field =
        fdf_vzor.toUpper().contains("DMV-13") || fdf_vzor.toUpper().contains("DMV-15");
    const QByteArray page_field = lower_page_field ? "strana" : "Strana";

    for (int table = 1; table <= npoctables; ++table) {
        data_alias_ = aliases.at(table - 1);
        // A further table that the data program left closed is opened by its name, and left out
        // when there is none.
        if (!context_.workspace.is_open(data_alias_))
            try {
                context_.workspace.open(data_alias_);
            } catch (const Error&) {
                continue;
            }
        Cursor& rows = context_.workspace[data_alias_];
        rows.first();
        // An empty table has nothing to write without pages. With them it goes on, so that the
        // page placeholder is still removed.
        if (rows.at_end() && !with_pages)
            continue;
        if (!with_pages) {
            zapisstring(table);
            continue;
        }
        // The first row also fills the fields outside the pages; page_entries then starts from
        // that row again.
        if (!rows.at_end())
            zapisstring(table);
        // Put aside because page_entries starts new texts in the same members. Both go back
        // together, since the patterns describe what is already filled in this text.
        const QByteArray head = text_;
        const std::set<QByteArray> head_written = written_;
        const QByteArray pages = page_entries(rows, chosen, per_page, page_field);
        text_ = head;
        written_ = head_written;
        text_.replace(page_placeholder, pages);
    }
    if (chosen.records_per_page == -1 && !chosen.page.isEmpty())
        text_.replace(page_placeholder, chosen.page);
    // The replacement brings its own brackets, as the searched note includes them. Letters beyond
    // ASCII are escaped by upravznaky.
    text_.replace(printed_from_internet,
                  "(" + upravznaky("Vytlačené do podkladov FS SR - RAVIK") + ")");
    name_print_file();
    return write_files(text_, lfdfvzortable ? &chosen.pdf : nullptr);
}

// The writer for data in an object: each property is one field, found by its translated or derived
// name. Templates listed in payroll_writers are left to their own program. Without an object it
// returns false and says nothing.
bool ExportFdf::fdf_vytvobj() {
    if (!ofdf)
        return false;
    Template chosen;
    if (!choose_template(chosen))
        return false;
    const auto writer =
        std::find_if(std::begin(payroll_writers), std::end(payroll_writers),
                     [&](const auto& each) { return fdf_vzor.contains(each.first); });
    if (writer != std::end(payroll_writers)) {
        if (!registry)
            throw Error("Program " + QString(writer->second) + " nie je k dispozícii.");
        // An old file goes first; only then does its presence after the call show that the program
        // really wrote one.
        remove_file(fdf_subor);
        registry->open(writer->second, context_, {fdf_subor});
        if (!file_exists(fdf_subor))
            return fail("Program " + QString(writer->second) + " nezapísal súbor " + fdf_subor +
                        ".");
        // The program's file is read back and written again so that the template's PDF comes with
        // it under the rules of write_files.
        const bool written =
            write_files(read_file(fdf_subor), lfdfvzortable ? &chosen.pdf : nullptr);
        // The program's own FDF is still there when the PDF could not be written, so it is removed
        // here.
        if (!written)
            remove_file(fdf_subor);
        return written;
    }

    // The payroll forms give an amount in two properties, the whole part in one ending in "c"
    // and the hundredths in its companion: a zero whole part of an amount with hundredths is "0".
    const bool payroll = context_.oapp.ctypapl == "M";
    const bool companion_added = transtable.toUpper().contains("RPREHL10");
    // For r10c the companion is r10d, or r10cd when the translation table's name holds RPREHL10.
    // It counts only when its value is not empty.
    const auto has_hundredths = [&](const QString& lower) {
        const QString companion = (companion_added ? lower : lower.chopped(1)) + "d";
        return std::any_of(ofdf->begin(), ofdf->end(), [&](const auto& other) {
            return other.first.toLower() == companion && !other.second.is_empty();
        });
    };
    start_text(chosen.fdf);
    for (const auto& [property, value] : *ofdf) {
        const QString lower = property.toLower();
        const QString translation = translated(lower, any_table).first;
        QString name = translation;
        if (name.isEmpty()) {
            // The first letter of the property is dropped and the letter pairs stand for
            // characters that a property's name cannot have: "pr1qx2" gives "r1-2", or "R1-2" with
            // lupper. A translated name is used as it stands.
            name = lower.mid(1).replace("qx", "-").replace("sx", " ").replace("dx", ".");
            if (lupper)
                name = name.toUpper();
        }
        QString value_text;
        // Nulls and logical values leave the text empty. It is written all the same, which clears
        // the template's own value.
        if (value.is_null()) {
        } else if (value.is(Value::Type::Number)) {
            const Decimal number = value.as<Decimal>();
            const bool zero_written =
                lajnuly || (payroll && lower.endsWith('c') && has_hundredths(lower));
            // Zero is tested before the rounding, so an amount that only rounds to zero is still
            // written.
            value_text = !number.is_zero() ? number.rounded().text() : zero_written ? "0" : "";
        } else if (!value.is(Value::Type::Logical)) {
            value_text = value.as<QString>();
        }
        // Two properties that lead to the same name do not overwrite each other: the second text
        // follows the first.
        insert_before(")/T (" + bytes(name) + ")", upravznaky(value_text));
    }
    name_print_file();
    text_.replace("/V ()/T (print)",
                  "/V (" + upravznaky("Vytlačené do podkladov DR SR - RAVIK") + ")/T (print)");
    text_.replace(printed_from_internet,
                  "(" + upravznaky("Generované do podkladov DR SR - RAVIK") + ")");
    return write_files(text_, lfdfvzortable ? &chosen.pdf : nullptr);
}

// The way in for both writers. Errors thrown on the way, such as a value that cannot be encoded or
// too many pages, end here as a message and false.
bool ExportFdf::fdf_vytvor() {
    if (!lfdfvzortable && !file_exists(fdf_vzor))
        return fail("Chýba vzorový FDF súbor (" + fdf_vzor.trimmed().toLower() + ")");
    // Slovak is the basic version in the template table, so it is treated as no choice of
    // language.
    if (cjazyk == "SK")
        cjazyk.clear();
    bool written = false;
    try {
        written = cspvytv == "A" ? fdf_vytvalias() : fdf_vytvobj();
    } catch (const Error& error) {
        return fail(error.text());
    }
    // Opening is an extra: when it does not succeed the user is told, but the result stays true
    // because the files are written.
    if (written && lspustiacrobat && file_exists(fdf_subor) && open_file && !open_file(fdf_subor))
        context_.dialogs.inform(
            "Súbor " + fdf_subor + " je zapísaný, ale tento počítač nemá program, ktorý ho otvorí.",
            title);
    return written;
}

// Follows the naming in fdf_vytvalias: "DATA" for a single table, "DATA_1" when there are more.
QString ExportFdf::first_data_table() const {
    const QString base = calias.trimmed();
    return npoctables > 1 ? base + "_1" : base;
}

// The data program runs only when the first table is not open yet. What counts is whether the
// table is open afterwards, not what the program returned.
bool ExportFdf::prepare_data(const QString& data_program) {
    const QString first = first_data_table();
    Workspace& workspace = context_.workspace;
    if (first.isEmpty())
        return false;
    if (!data_program.isEmpty() && !workspace.is_open(first) && registry)
        registry->open(data_program, context_, {true});
    return workspace.is_open(first);
}

ExportFdf::FormExport ExportFdf::export_form(const QString& folder, const QString& name,
                                             bool has_data_program) {
    // A form with neither an object nor a data program is exported as it stands: an empty object
    // lets fdf_vytvobj run without any property to write.
    const bool as_it_stands = cspvytv != "A" && !ofdf && !has_data_program;
    if (as_it_stands)
        ofdf.emplace();
    if (cspvytv != "A" && !ofdf)
        return FormExport::NoDataObject;
    fdf_subor = with_extension(folder, name, "fdf");
    // The PDF from the template table goes to the same folder as the FDF, which refers to it by
    // its file name alone.
    if (lfdfvzortable)
        fdf_print = QDir(folder).filePath(QFileInfo(fdf_print).fileName());
    const bool written = fdf_vytvor();
    if (as_it_stands)
        ofdf.reset();
    return written ? FormExport::Written : FormExport::NotWritten;
}

// Makes one PDF of the page reports that the translation table lists, each filled from its data
// table. The outcomes tell apart no listed pages, no open data and a file that was not written; a
// missing report throws an Error.
ExportFdf::Composed ExportFdf::compose_pdf(const QString& folder, const QString& name,
                                           const QString& form, const QString& data_program) {
    Workspace& workspace = context_.workspace;
    const QString base = calias.trimmed();
    const QString names = transtable.trimmed();
    // The page reports and their data tables, in the order of the pages.
    std::set<std::pair<int, int>> pages;
    try {
        if (!workspace.is_open(names))
            workspace.open(names);
        // Many fields share one page, and the set keeps each pair of page and table once, sorted
        // by the page number and then by the table.
        for (Cursor& row : workspace[names])
            pages.emplace(row.value("stranka").as<Decimal>().to_int(),
                          row.value("table").as<QString>().trimmed().toInt());
    } catch (const Error&) {
        pages.clear();
    }
    if (pages.empty())
        return Composed::NoPages;
    if (!data_program.isEmpty() && !workspace.is_open(base + "_1") && registry)
        registry->open(data_program, context_, {true});
    const QString path = with_extension(folder, name, "pdf");
    ReportDocument composed;
    const Settings none;
    RenderOptions options;
    if (const auto pictures = context_.oapp.find_on_path("OBRAZKY"))
        options.picture_folder = *pictures;
    for (const auto& [page, table] : pages) {
        Cursor* rows = workspace.find(base + "_" + QString::number(table));
        // A data table that is not open leaves its page out; the other pages are still made.
        if (!rows)
            continue;
        // The report goes by the page and the rows by the table: page 2 with table 1 under "DP"
        // takes the report DP_2 and the rows of DP_1.
        const QString report = base + "_" + QString::number(page);
        const std::optional<QString> file = context_.oapp.find_on_path(report + ".FRX");
        if (!file)
            throw Error("Zostava " + report + " sa nenašla.");
        CursorRows rows_of(*rows, {}, none, none);
        ReportDocument filled = ravik::render(layout_of(*file), rows_of, options);
        // The whole document gets the page size of the first report that is filled.
        if (composed.pages.empty())
            composed.page_size = filled.page_size;
        std::move(filled.pages.begin(), filled.pages.end(), std::back_inserter(composed.pages));
    }
    if (composed.pages.empty())
        return Composed::NoData;
    write_pdf(composed, path, form);
    if (!file_exists(path))
        return Composed::NotWritten;
    // The result of opening is not looked at; the file counts as written either way.
    if (open_file)
        open_file(path);
    return Composed::Written;
}

// The program hands over the XML as text and the file is written here in UTF-8. No program, no
// text and a failed write are separate outcomes, and a failed write carries its reason.
ExportFdf::XmlExport ExportFdf::export_xml(const QString& xml_program, const QString& folder,
                                           const QString& name) {
    using enum XmlExport::Outcome;
    // Without its text nothing is written, and the user is told why.
    if (xml_program.isEmpty() || !registry)
        return {NoProgram};
    const QString xml = registry->open(xml_program, context_).as<QString>();
    if (xml.isEmpty())
        return {NoData};
    const QString path = with_extension(folder, name, "xml");
    try {
        write_file(path, xml.toUtf8());
    } catch (const Error& error) {
        return {NotWritten, path, error.text()};
    }
    return {file_exists(path) ? Written : NotWritten, path};
}

// Only puts together the program and its arguments; starting it is left to the caller. With a key
// the path travels in the address, as in "?KEY=/tmp/a.xml"; without one javaws gets the form and
// the path as a single argument after -open.
std::pair<QString, QStringList> ExportFdf::edane_client(const QString& path,
                                                        const QString& windows_key,
                                                        const QString& java_form,
                                                        const QString& server) {
    if (!windows_key.isEmpty())
        return {"xdg-open",
                {server + "/install/DRSR.Win.DP.DRKlient.application?" + windows_key + "=" + path}};
    return {"javaws", {"-open", java_form + " " + path, server + "/install/java2014/eDane.jnlp"}};
}

}  // namespace ravik
