/*
 * Runs statements on one SQLite database and carries values between the engine and Value. A run
 * takes a prepared statement from the cache, binds its values through hand_over, shows each row to
 * the caller as a SqliteResult and resets the statement; SQL functions return their results
 * through the same hand_over. Reading goes by the column's type, declared or asked for, because
 * SQLite lets a column hold other kinds of value. SQLite's error codes become the store's
 * exceptions in fail. Cached statements belong to the handle and must be finalized before it is
 * closed.
 */
#include "platform/store/sqlite.h"

#include "platform/core/text.h"
#include "platform/os/files.h"
#include "platform/store/errors.h"

#include <QRandomGenerator>
#include <QScopeGuard>
#include <sqlite3.h>
#include <thread>

namespace ravik {
namespace {

// On reaching this many, prepare empties the whole cache instead of picking out the oldest.
constexpr int statements_kept = 256;

// "REAL" and not "NUMERIC", which would keep whole amounts as integers and divide them as such.
const std::pair<Kind, const char*> type_names[] = {
    {Kind::Text, "VARCHAR"},      {Kind::Memo, "TEXT"},       {Kind::Number, "REAL"},
    {Kind::Integer, "INTEGER"},   {Kind::Logical, "BOOLEAN"}, {Kind::Date, "DATE"},
    {Kind::DateTime, "DATETIME"}, {Kind::Blob, "BLOB"},
};

/// Hands a value to whichever of SQLite's five setters fits.
template <class Target>
int hand_over(const Value& value, const Target& to) {
    const auto text = [&](const QString& content) { return to.text(content.toUtf8()); };
    switch (value.type()) {
    case Value::Type::Null: return to.null();
    case Value::Type::Text: return text(value.as<QString>());
    case Value::Type::Logical: return to.whole(value.as<bool>());
    // A blank date has no text form and goes in as NULL; SqliteResult::read has to allow for that
    // on the way back.
    case Value::Type::Date: return value.is_empty() ? to.null() : text(iso_text(value.as<QDate>()));
    case Value::Type::DateTime:
        return value.is_empty() ? to.null() : text(iso_text(value.as<DateTime>()));
    case Value::Type::Bytes: return to.bytes(value.as<QByteArray>());
    case Value::Type::Number: break;
    }
    const auto number = value.as<Decimal>();
    // Whole numbers travel as integers, which stay exact over the whole 64-bit range, while a
    // double is exact only up to 2^53. Fractions and anything larger go as doubles.
    return number.is_whole() && number.abs() <= INT64_MAX ? to.whole(number.to_int64())
                                                          : to.real(number.to_double());
}

/// Binds texts and bytes without a copy: `kept` holds them until the statement is reset.
struct Parameter {
    int null() const { return sqlite3_bind_null(statement, place); }
    int whole(qint64 number) const { return sqlite3_bind_int64(statement, place, number); }
    int real(double number) const { return sqlite3_bind_double(statement, place, number); }
    int text(const QByteArray& utf8) const {
        // The bound pointer leads to the array's own heap block, which stays where it is even when
        // the vector moves its elements.
        const QByteArray& held = kept.emplace_back(utf8);
        return sqlite3_bind_text64(statement, place, held.constData(), held.size(), SQLITE_STATIC,
                                   SQLITE_UTF8);
    }
    int bytes(const QByteArray& data) const {
        const QByteArray& held = kept.emplace_back(data);
        return sqlite3_bind_blob64(statement, place, held.constData(), held.size(), SQLITE_STATIC);
    }

    sqlite3_stmt* statement;
    int place;
    std::vector<QByteArray>& kept;
};

// The counterpart of Parameter for results of SQL functions. SQLite's result setters return
// nothing, so each method yields 0 to satisfy hand_over. Texts and bytes are passed as
// SQLITE_TRANSIENT, which makes SQLite copy them, because the arrays they come from are gone once
// the function returns.
struct FunctionResult {
    int null() const { return sqlite3_result_null(context), 0; }
    int whole(qint64 number) const { return sqlite3_result_int64(context, number), 0; }
    int real(double number) const { return sqlite3_result_double(context, number), 0; }
    int text(const QByteArray& utf8) const {
        return sqlite3_result_text64(context, utf8.constData(), utf8.size(), SQLITE_TRANSIENT,
                                     SQLITE_UTF8),
               0;
    }
    int bytes(const QByteArray& data) const {
        return sqlite3_result_blob64(context, data.constData(), data.size(), SQLITE_TRANSIENT), 0;
    }

    sqlite3_context* context;
};

QString text_of(sqlite3_value* value) {
    // The text must be fetched before its size: fetching may convert the value, and the size is
    // then that of the converted UTF-8. A number thus comes out as its digits, and NULL as an
    // empty text.
    const auto* utf8 = reinterpret_cast<const char*>(sqlite3_value_text(value));
    const int size = sqlite3_value_bytes(value);
    return size ? QString::fromUtf8(utf8, size) : QString();
}

/// `value`, unless the engine holds it as something that a column of `type` cannot mean: bytes in
/// a text, or a text, bytes or a fraction where a number or a logical belongs. Such a value is
/// never turned into another. Throws `BadValue`.
sqlite3_value* fitting(sqlite3_value* value, FieldType type) {
    // NULL fits every type here. A whole float passes for an integer, so 3.0 is accepted and 3.5
    // is not; the round trip through int64 also refuses floats beyond that range, because the
    // conversion clamps them and they no longer compare equal.
    const int stored = sqlite3_value_type(value);
    const bool fits = type.is_text() ? stored != SQLITE_BLOB
                      : type.kind == Kind::Number
                          ? stored != SQLITE_TEXT && stored != SQLITE_BLOB
                          : stored == SQLITE_INTEGER || stored == SQLITE_NULL ||
                                (stored == SQLITE_FLOAT &&
                                 sqlite3_value_double(value) == double(sqlite3_value_int64(value)));
    if (fits)
        return value;
    // Only the first 40 characters are shown, which keeps the message short for long texts.
    const QString shown =
        stored == SQLITE_BLOB ? QString("binárne údaje") : "„" + text_of(value).left(40) + "“";
    const char* kind = type.is_text()               ? "textového"
                       : type.kind == Kind::Logical ? "logického"
                                                    : "číselného";
    throw BadValue(QString("Uložená hodnota %1 nepatrí do %2 stĺpca.").arg(shown, kind));
}

// One result serves a whole run, moving from row to row with the statement, so the declared types
// need parsing only once per column.
class SqliteResult final : public Result {
public:
    explicit SqliteResult(sqlite3_stmt* statement) : statement_(statement) {}

    int size() const override { return sqlite3_column_count(statement_); }
    QString name(int column) const override { return sqlite3_column_name(statement_, column); }

    Value read(int column) override {
        // Fills the types up to the asked column on first use. An expression has no declared type
        // and gets nullopt, so its value is returned just as the engine holds it.
        for (int next = static_cast<int>(declared_.size()); next <= column; ++next)
            declared_.push_back(parse_sqlite_type(sqlite3_column_decltype(statement_, next)));
        const Value value = from_sqlite(sqlite3_column_value(statement_, column));
        const auto type = declared_[column];
        // NULL stays null, except in a date column, where it may stand for a blank date and so
        // goes through as_stored.
        return type && (!value.is_null() || type->is_date()) ? as_stored(value, *type) : value;
    }

    Value read(int column, FieldType type) override {
        sqlite3_value* value = sqlite3_column_value(statement_, column);
        // In the kinds handled here, NULL reads as an empty text, zero or false, as SQLite's
        // accessors give it. Text also loses its trailing blanks, which RowScope pads back to the
        // column's width.
        switch (type.kind) {
        case Kind::Text: return rtrim(text_of(fitting(value, type)));
        case Kind::Memo: return text_of(fitting(value, type));
        case Kind::Number:
            return Decimal::from_double(sqlite3_value_double(fitting(value, type)), type.decimals);
        case Kind::Integer: return sqlite3_value_int64(fitting(value, type));
        case Kind::Logical: return sqlite3_value_int(fitting(value, type)) != 0;
        default: return as_stored(from_sqlite(value), type);
        }
    }

private:
    sqlite3_stmt* statement_;
    std::vector<std::optional<FieldType>> declared_;
};

/// Folds UTF-8 text one character at a time, as `fold` does a QString's, straight from SQLite's
/// bytes into its result: searches call it on every row, and a round trip through QString costs
/// most of their time. False, with nothing given, for bytes that are not valid UTF-8.
bool fold_utf8(sqlite3_context* context, sqlite3_value* argument, char16_t (*fold)(char16_t)) {
    const auto* in = static_cast<const unsigned char*>(sqlite3_value_text(argument));
    const int size = sqlite3_value_bytes(argument);
    // A character takes at least one byte in and at most three out.
    auto* const folded = static_cast<unsigned char*>(sqlite3_malloc64(3 * qint64(size) + 1));
    // The one byte added to the size matters for an empty text: asked for zero bytes, SQLite would
    // return null, which would look like a lack of memory.
    if (!folded) {
        sqlite3_result_error_nomem(context);
        // True means that a result has been given, here the error, so fold_case must not put
        // another in its place.
        return true;
    }
    unsigned char* out = folded;
    const auto fail = [&] { return sqlite3_free(folded), false; };
    for (const unsigned char* end = in + size; in != end;) {
        if (*in < 0x80) {
            *out++ = static_cast<unsigned char>(fold(*in++));
            continue;
        }
        // The first byte tells the length. 0x80 to 0xBF only continue a character, 0xC0 and 0xC1
        // could only begin an overlong form, and from 0xF5 on the code would pass U+10FFFF.
        const int length = *in >= 0xF5   ? 0
                           : *in >= 0xF0 ? 4
                           : *in >= 0xE0 ? 3
                           : *in >= 0xC2 ? 2
                                         : 0;
        // The length is checked against the end first, so the continuation bytes are never read
        // past the text.
        if (length == 0 || end - in < length ||
            std::any_of(in + 1, in + length, [](unsigned char c) { return (c & 0xC0) != 0x80; }))
            return fail();
        // The mask keeps the payload of the first byte, and each further byte adds six bits. For
        // "č", bytes C4 8D: C4 & 1F gives 4, and 4 << 6 | 0D gives U+010D.
        char32_t code = *in & (0x7F >> length);
        for (int place = 1; place < length; ++place)
            code = code << 6 | (in[place] & 0x3F);
        // Refuses overlong forms, surrogates and codes past U+10FFFF, which well-formed length and
        // continuation bytes alone do not rule out.
        if ((length == 3 && code < 0x800) || (code >= 0xD800 && code < 0xE000) ||
            (length == 4 && (code < 0x10000 || code > 0x10FFFF)))
            return fail();
        if (length == 4) {  // Beyond the 16 bits of a QChar, which leaves it as it is.
            out = std::copy_n(in, 4, out);
            in += 4;
            continue;
        }
        in += length;
        // The folded character may need another number of bytes than the original: the Kelvin sign
        // U+212A takes three, its lower case "k" one. So the length is chosen anew from the
        // result.
        code = fold(static_cast<char16_t>(code));
        if (code < 0x80) {
            *out++ = static_cast<unsigned char>(code);
        } else if (code < 0x800) {
            *out++ = static_cast<unsigned char>(0xC0 | code >> 6);
            *out++ = static_cast<unsigned char>(0x80 | (code & 0x3F));
        } else {
            *out++ = static_cast<unsigned char>(0xE0 | code >> 12);
            *out++ = static_cast<unsigned char>(0x80 | (code >> 6 & 0x3F));
            *out++ = static_cast<unsigned char>(0x80 | (code & 0x3F));
        }
    }
    // SQLite takes over the buffer and frees it with sqlite3_free, so it must not be freed here.
    sqlite3_result_text64(context, reinterpret_cast<char*>(folded), out - folded, sqlite3_free,
                          SQLITE_UTF8);
    return true;
}

// Maps one unit to exactly one, so a letter whose upper case is longer, such as "ß", stays as it
// is.
char16_t upper_unit(char16_t unit) {
    return QChar(unit).toUpper().unicode();
}

char16_t lower_unit(char16_t unit) {
    return QChar(unit).toLower().unicode();
}

// The body of both upper and lower. NULL stays NULL; text takes the quick way through fold_utf8;
// numbers, bytes and text that is not valid UTF-8 go through a QString and fold instead.
template <QString (*fold)(QString), char16_t (*fold_unit)(char16_t)>
void fold_case(sqlite3_context* context, int, sqlite3_value** arguments) {
    const int type = sqlite3_value_type(arguments[0]);
    if (type == SQLITE_NULL)
        return give_to_sqlite(context, Value());
    if (type != SQLITE_TEXT || !fold_utf8(context, arguments[0], fold_unit))
        give_to_sqlite(context, fold(text_of(arguments[0])));
}

// A NULL argument adds nothing instead of making the whole result NULL: concat('a', NULL, 'b')
// gives 'ab'.
void concat(sqlite3_context* context, int count, sqlite3_value** arguments) {
    QString joined;
    for (sqlite3_value* argument : std::span(arguments, count))
        joined += text_of(argument);
    give_to_sqlite(context, joined);
}

/// Each character of the first text that the second holds becomes the one in the same place of
/// the third, or goes when the third is shorter, as on the servers.
void translate(sqlite3_context* context, int, sqlite3_value** arguments) {
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL)
        return give_to_sqlite(context, Value());
    const QString from = text_of(arguments[1]);
    const QString to = text_of(arguments[2]);
    QString result;
    for (const QChar c : text_of(arguments[0])) {
        // With from "bc" and to "x", "abcd" becomes "axd": b turns into x, and c has no partner
        // and goes. If a character occurs twice in from, its first place counts.
        if (const qsizetype place = from.indexOf(c); place < 0)
            result += c;
        else if (place < to.size())
            result += to[place];
    }
    give_to_sqlite(context, result);
}

// SQLite gives the lengths in bytes, hence the halving to 16-bit units. The cast relies on the
// collation being registered as SQLITE_UTF16_ALIGNED, which promises aligned UTF-16 in native byte
// order.
int collate_slovak(void*, int a_bytes, const void* a, int b_bytes, const void* b) {
    return compare_slovak({static_cast<const char16_t*>(a), a_bytes / 2},
                          {static_cast<const char16_t*>(b), b_bytes / 2});
}

/// Makes queries answer as on a server. No index or table depends on these, so the file stays
/// usable without them.
void add_functions(sqlite3* handle) {
    // Deterministic tells the engine that equal arguments give equal results, so it may evaluate a
    // call with constant arguments just once. A function that depends on anything else must not
    // get this flag.
    constexpr int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(handle, "upper", 1, flags, nullptr, fold_case<upper, upper_unit>,
                            nullptr, nullptr);
    sqlite3_create_function(handle, "lower", 1, flags, nullptr, fold_case<lower, lower_unit>,
                            nullptr, nullptr);
    // The -1 admits any number of arguments.
    sqlite3_create_function(handle, "concat", -1, flags, nullptr, concat, nullptr, nullptr);
    sqlite3_create_function(handle, "translate", 3, flags, nullptr, translate, nullptr, nullptr);
    sqlite3_create_collation(handle, "slovak", SQLITE_UTF16_ALIGNED, nullptr, collate_slovak);
    // Or a misspelt column in double quotes would pass as a text.
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
}

}  // namespace

// Gives for example "REAL(10,2)", "VARCHAR(20)" or plain "DATE". Each kind passed in needs its row
// in type_names, because the result of find is dereferenced unchecked.
QString sqlite_type_name(FieldType type) {
    const QString name =
        std::ranges::find(type_names, type.kind, [](auto& t) { return t.first; })->second;
    if (type.kind == Kind::Number)
        return name + QString("(%1,%2)").arg(type.width).arg(type.decimals);
    return type.kind == Kind::Text ? name + QString("(%1)").arg(type.width) : name;
}

std::optional<FieldType> parse_sqlite_type(const QString& declared) {
    // "REAL(10,2)" becomes "REAL,10,2" and splits into the name, width and decimals. For
    // "VARCHAR(20)" the missing third word reads as 0.
    const QStringList words = QString(declared).replace('(', ',').remove(')').split(',');
    for (const auto& [kind, name] : type_names) {
        // A width must be present exactly where sqlite_type_name writes one, so a bare "REAL" or
        // an "INTEGER(4)" is not recognised and gives nullopt.
        const bool has_width = kind == Kind::Text || kind == Kind::Number;
        if (same_name(words[0], QString(name)) && has_width == (words.size() > 1))
            return FieldType{kind, words.value(1).toInt(), words.value(2).toInt()};
    }
    return std::nullopt;
}

// Goes by what the engine holds in this very value, not by the column's declaration. NULL becomes
// an empty Value.
Value from_sqlite(sqlite3_value* value) {
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER: return sqlite3_value_int64(value);
    case SQLITE_FLOAT: return Decimal::from_double(sqlite3_value_double(value));
    case SQLITE_TEXT: return text_of(value);
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_value_blob(value));
        return QByteArray(data, sqlite3_value_bytes(value));
    }
    default: return {};
    }
}

void give_to_sqlite(sqlite3_context* context, const Value& value) {
    hand_over(value, FunctionResult{context});
}

SqliteConnection::SqliteConnection(const QString& path) : path_(path) {
    // The destructor does not run when a constructor throws, so this guard does its work until the
    // last step has succeeded. It covers a failed open too, which can still leave a handle to
    // close.
    auto close_on_failure = qScopeGuard([&] { forget_statements(), sqlite3_close(handle_); });
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    // The engine would make a new database as the umask lets it; its journals take its mode.
    if (!path.isEmpty() && !QFileInfo::exists(path))
        create_private_file(path);
    if (const int code = sqlite3_open_v2(path.toUtf8(), &handle_, flags, nullptr))
        fail(code);
    // Without extended codes fail could not tell a duplicate key from other broken constraints.
    sqlite3_extended_result_codes(handle_, true);
    sqlite3_busy_handler(
        handle_,
        [](void* self, int attempt) -> int {
            return static_cast<SqliteConnection*>(self)->wait_for_turn(attempt);
        },
        this);
    add_functions(handle_);
    // The folder may be shared over a network, where a write-ahead log does not work.
    for (const char* pragma : {"PRAGMA journal_mode = DELETE", "PRAGMA synchronous = FULL",
                               "PRAGMA case_sensitive_like = ON", "PRAGMA cache_size = -8192"})
        run(pragma, {});
    close_on_failure.dismiss();
}

// SQLite refuses to close a handle that still has statements, so these go first. The copy_ member
// is released only after this body, when the file is no longer open.
SqliteConnection::~SqliteConnection() {
    forget_statements();
    sqlite3_close(handle_);
}

// Runs one statement to its end and answers the number of rows it changed. Without each_row the
// rows are stepped through and dropped.
qint64 SqliteConnection::run(const Sql& statement, const EachRow& each_row) {
    sqlite3_stmt* prepared = prepare(statement.text);
    std::vector<QByteArray> kept;  // Goes only after the guard below has reset the statement.
    kept.reserve(statement.values.size());
    // Runs on every way out, an exception from each_row included. The statement stays in the
    // cache, so it must give up its locks and its pointers into kept before kept is destroyed.
    const auto release = qScopeGuard([&] {
        sqlite3_reset(prepared);
        sqlite3_clear_bindings(prepared);
    });
    // SQLite would take a parameter without a value as NULL and say nothing, so the counts are
    // compared first.
    if (sqlite3_bind_parameter_count(prepared) != std::ssize(statement.values))
        throw StoreError("Príkaz nemá toľko hodnôt, koľko žiada: " + statement.text);
    for (int place = 0; const Value& value : statement.values) {
        // SQLite numbers parameters from 1, hence the increment before use.
        if (const int code = hand_over(value, Parameter{prepared, ++place, kept}))
            fail(code);
    }

    SqliteResult result(prepared);
    int code = 0;
    while ((code = sqlite3_step(prepared)) == SQLITE_ROW) {
        if (each_row)
            each_row(result);
    }
    if (code != SQLITE_DONE)
        fail(code);
    // This counts the last INSERT, UPDATE or DELETE on the connection, so after a query it still
    // tells of an earlier statement.
    return sqlite3_changes64(handle_);
}

// SQLite switches autocommit off at BEGIN and back on when the transaction ends, also when it
// rolls back by itself after an error.
bool SqliteConnection::is_in_transaction() const {
    return !sqlite3_get_autocommit(handle_);
}

// The copy goes into a temporary database of its own, so later changes on either side do not reach
// the other.
std::unique_ptr<Connection> SqliteConnection::twin() {
    auto copy = std::make_unique<SqliteConnection>(QString());
    copy_into(*copy);
    return copy;
}

std::vector<std::unique_ptr<Connection>> SqliteConnection::copies(int count,
                                                                  const QString& folder) {
    // The name carries 64 random bits as 16 hexadecimal digits, padded with zeros, so copies in
    // one folder do not collide. Holding the file here already removes it if opening a connection
    // throws.
    const auto file = std::make_shared<const CopyFile>(resolve_path(
        make_folder(folder),
        QString("kopia_%1.db").arg(QRandomGenerator::system()->generate64(), 16, 16, QChar('0'))));
    std::vector<std::unique_ptr<Connection>> connections;
    for (int made = 0; made < count; ++made) {
        auto connection = std::make_unique<SqliteConnection>(file->path);
        // Each connection shares the file's owner, so the file is removed when the last of them is
        // gone.
        connection->copy_ = file;
        connections.push_back(std::move(connection));
    }
    // Only the first connection writes, so it alone needs the quick settings; the others see the
    // content it copies in.
    auto& first = static_cast<SqliteConnection&>(*connections.front());
    // Nobody else writes to the copy, and it is thrown away if anything goes wrong.
    for (const char* pragma : {"PRAGMA journal_mode = OFF", "PRAGMA synchronous = OFF"})
        first.run(pragma, {});
    copy_into(first);
    return connections;
}

void SqliteConnection::copy_into(SqliteConnection& copy) {
    sqlite3_backup* backup = sqlite3_backup_init(copy.handle_, "main", handle_, "main");
    // A backup that cannot start leaves its error on the target's handle, so the target reports
    // it.
    if (!backup)
        copy.fail(sqlite3_errcode(copy.handle_));
    // A negative count copies all pages in a single step, so anything but SQLITE_DONE is a
    // failure. The backup is finished before the code is examined, so it is released in either
    // case.
    const int code = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (code != SQLITE_DONE)
        fail(code);
}

SqliteConnection::CopyFile::~CopyFile() {
    // An exception must not leave a destructor, so a file that cannot be removed stays where it
    // is.
    try {
        remove_file(path);
    } catch (const Error&) {  // It lies in a working folder, which goes as a whole later.
    }
}

// Answers a statement that the cache owns: the caller resets it but must not finalize it, and it
// is good only until forget_statements runs.
sqlite3_stmt* SqliteConnection::prepare(const QString& text) {
    if (sqlite3_stmt* kept = statements_.value(text))
        return kept;
    if (statements_.size() >= statements_kept)
        forget_statements();

    // Must live until rest has been examined, because rest points into it.
    const QByteArray utf8 = text.toUtf8();
    sqlite3_stmt* prepared = nullptr;
    const char* rest = nullptr;
    if (const int code = sqlite3_prepare_v2(handle_, utf8, -1, &prepared, &rest))
        fail(code);
    // A blank text prepares to null, and "SELECT 1; SELECT 2" leaves its second half in rest; both
    // are refused, so nothing is silently skipped. Blanks after a closing semicolon pass.
    if (!prepared || !is_blank(QString(rest))) {
        sqlite3_finalize(prepared);
        throw StoreError("Očakáva sa práve jeden príkaz: " + text);
    }
    return *statements_.insert(text, prepared);
}

void SqliteConnection::forget_statements() {
    // The map is emptied before the statements are finalized, so it never holds a dead pointer.
    for (sqlite3_stmt* prepared : std::exchange(statements_, {}))
        sqlite3_finalize(prepared);
}

/// SQLite's own waiting backs off ever longer, so whoever has waited longest is served last.
bool SqliteConnection::wait_for_turn(int attempt) {
    const auto now = std::chrono::steady_clock::now();
    // SQLite counts attempts from 0 for each lock it waits for, so the clock starts anew with each
    // wait.
    if (attempt == 0)
        waiting_since_ = now;
    // False makes SQLite give up with SQLITE_BUSY, which fail turns into InUse.
    if (now - waiting_since_ >= patience_)
        return false;
    // Sleeps a random 0.5 to 5 ms, however long the wait has lasted, so that waiting connections
    // do not keep trying in step.
    std::this_thread::sleep_for(
        std::chrono::microseconds(QRandomGenerator::system()->bounded(500, 5000)));
    return true;
}

void SqliteConnection::fail(int code) const {
    // The handle's message belongs to its latest error. If that is not this code, or there is no
    // handle, SQLite's general text for the code is used instead.
    const bool has_detail = handle_ && sqlite3_extended_errcode(handle_) == code;
    const QString detail = has_detail ? sqlite3_errmsg(handle_) : sqlite3_errstr(code);
    const auto say = [&](const char* what) {
        return QString("Databáza %1 %2 (%3).")
            .arg(path_.isEmpty() ? "pracovných tabuliek" : path_, what, detail);
    };
    // These are extended codes and must be compared before the mask below cuts them down to a
    // plain SQLITE_CONSTRAINT, which falls to the default.
    if (code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY)
        throw DuplicateKey(say("už má záznam s takým kľúčom"));
    // The low byte is the primary code, so every variant lands in its family: SQLITE_IOERR_READ,
    // 266, gives 10, which is SQLITE_IOERR.
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: throw InUse(say("je obsadená iným používateľom"));
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: throw Damaged(say("je poškodená"));
    case SQLITE_FULL: throw FileError(say("sa nedá zapísať, disk je plný"));
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_PERM:
    case SQLITE_READONLY: throw FileError(say("sa nedá čítať alebo zapísať"));
    default: throw StoreError(say("odmietla príkaz"));
    }
}

}  // namespace ravik
