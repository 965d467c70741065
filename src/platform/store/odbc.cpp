/*
 * Runs statements on a server through ODBC. `run` sends a statement by way of `run_once`, which
 * connects when there is no link, binds the values, and hands the rows to the caller through an
 * `OdbcResult`. A refused call throws a `Refusal`, which `fail` turns into one of the store's
 * errors, dropping the link when it is lost or after a deadlock. The link and the transaction mark
 * are kept apart, so that a transaction cut off midway is not carried on over a new connection.
 */
#include "platform/store/odbc.h"

#include "platform/store/dialect.h"

#include <QScopeGuard>
#include <deque>
#include <limits>
#include <sql.h>
#include <sqlext.h>

namespace ravik {
namespace {

constexpr int login_seconds = 10;
constexpr int longest_short_text = 4000;

// ODBC declares its input texts without const. The pointer is good only while `text` lives and
// stays unchanged.
SQLWCHAR* wide(const QString& text) {
    return const_cast<SQLWCHAR*>(text.utf16());
}

// ODBC passes whole-number attributes in the place of a pointer.
SQLPOINTER as_attribute(SQLULEN number) {
    return reinterpret_cast<SQLPOINTER>(number);
}

// Owns one ODBC handle and frees it. A parent handle must outlive those made from it.
template <SQLSMALLINT Type>
class Handle {
public:
    explicit Handle(SQLHANDLE parent) {
        if (!SQL_SUCCEEDED(SQLAllocHandle(Type, parent, &handle_)))
            throw LostConnection("Rozhranie ODBC sa nedá použiť.");
        // The version must be set before a connection is made from the environment.
        if constexpr (Type == SQL_HANDLE_ENV)
            SQLSetEnvAttr(handle_, SQL_ATTR_ODBC_VERSION, as_attribute(SQL_OV_ODBC3), 0);
    }
    ~Handle() {
        if constexpr (Type == SQL_HANDLE_DBC) {
            // A driver refuses to disconnect while a transaction is open, and a handle still
            // connected cannot be freed. So the order is roll back, disconnect, free.
            SQLEndTran(Type, handle_, SQL_ROLLBACK);
            SQLDisconnect(handle_);
        }
        SQLFreeHandle(Type, handle_);
    }
    Q_DISABLE_COPY_MOVE(Handle)

    operator SQLHANDLE() const { return handle_; }

    Diagnosis diagnosis() const {
        // Five characters and a closing zero. The buffers start zeroed, so without a diagnostic
        // record the texts are empty.
        SQLWCHAR state[6] = {};
        SQLWCHAR text[1024] = {};
        SQLINTEGER number = 0;
        SQLGetDiagRecW(Type, handle_, 1, state, &number, text, std::size(text) - 1, nullptr);
        const auto string = [](SQLWCHAR* s) {
            return QString::fromUtf16(reinterpret_cast<char16_t*>(s));
        };
        return {string(state), number, string(text).simplified()};
    }

private:
    SQLHANDLE handle_ = nullptr;
};

using Statement = Handle<SQL_HANDLE_STMT>;

/// Thrown inside this file, and turned into a typed error by the connection.
struct Refusal {
    Diagnosis diagnosis;
};

// SQL_NO_DATA is passed on rather than thrown, since it marks the end of rows, results or a long
// value, and the callers test for it.
SQLRETURN check(SQLRETURN code, const Statement& statement) {
    if (!SQL_SUCCEEDED(code) && code != SQL_NO_DATA)
        throw Refusal{statement.diagnosis()};
    return code;
}

/// One value, in the form that the driver reads while the statement runs.
class Parameter {
public:
    // SQLBindParameter keeps the addresses of `data_` and `length_` and reads them when the
    // statement runs. The object must therefore stay where it is until then, and cannot be copied
    // or moved.
    Parameter(const Statement& statement, int place, const Value& value) {
        switch (value.type()) {
        case Value::Type::Null: describe(SQL_VARCHAR, {}, 1); break;
        case Value::Type::Text: take_text(value.as<QString>()); break;
        case Value::Type::Logical:
        case Value::Type::Number: take_number(value.as<Decimal>()); break;
        case Value::Type::Date: describe(SQL_TYPE_DATE, iso_text(value.as<QDate>()), 10); break;
        case Value::Type::DateTime:
            describe(SQL_TYPE_TIMESTAMP, iso_text(value.as<DateTime>()), 19);
            break;
        case Value::Type::Bytes: take_bytes(value.as<QByteArray>()); break;
        }
        // In character form no digits mean NULL, which is how the Null case above gets its value.
        // An empty text has the wide form and an empty byte array the binary one, so both go with
        // length 0 and stay distinct from NULL.
        length_ = c_type_ == SQL_C_CHAR && data_.isEmpty() ? SQL_NULL_DATA : data_.size();
        check(SQLBindParameter(statement, place, SQL_PARAM_INPUT, c_type_, sql_type_, size_,
                               decimals_, const_cast<char*>(data_.constData()), data_.size(),
                               &length_),
              statement);
    }
    Q_DISABLE_COPY_MOVE(Parameter)

private:
    void describe(SQLSMALLINT sql_type, const QString& digits, SQLULEN size) {
        sql_type_ = sql_type;
        data_ = digits.toLatin1();
        size_ = size;
    }
    void take_text(const QString& text) {
        c_type_ = SQL_C_WCHAR;
        sql_type_ = text.size() > longest_short_text ? SQL_WLONGVARCHAR : SQL_WVARCHAR;
        // Texts up to the limit are all described with the same size: 12 characters go as
        // SQL_WVARCHAR of 4000, while 4001 go as SQL_WLONGVARCHAR of 4001. `size_` counts
        // characters, `data_` bytes, two for each UTF-16 unit.
        size_ = std::max<SQLULEN>(text.size(), longest_short_text);
        data_ = QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    }
    /// A whole number goes as an integer, or an integer column's index could not serve it.
    void take_number(Decimal number) {
        // 42 goes as SQL_BIGINT, 2.5 as SQL_NUMERIC. Whole numbers beyond 64 bits take the second
        // way too.
        if (number.is_whole() && number.abs() <= INT64_MAX)
            return describe(SQL_BIGINT, number.text(), 19);
        describe(SQL_NUMERIC, number.text(), 38);
        decimals_ = Decimal::max_decimals;
    }
    void take_bytes(const QByteArray& bytes) {
        c_type_ = SQL_C_BINARY;
        sql_type_ = SQL_LONGVARBINARY;
        size_ = std::max<SQLULEN>(bytes.size(), 1);
        data_ = bytes;
    }

    SQLSMALLINT c_type_ = SQL_C_CHAR;
    SQLSMALLINT sql_type_ = 0;
    SQLULEN size_ = 0;
    SQLSMALLINT decimals_ = 0;
    QByteArray data_;
    SQLLEN length_ = 0;
};

// A view of the row that the statement stands on. It is good only inside the `each_row` call, as
// the next fetch moves on.
class OdbcResult final : public Result {
public:
    OdbcResult(const Statement& statement, int size) : statement_(statement), size_(size) {}

    int size() const override { return size_; }
    QString name(int column) const override { return describe(column).first; }

    Value read(int column) override {
        // The kinds are asked of the driver once per result set and kept for later rows. A first
        // read of column 2 describes columns 0 to 2.
        for (int next = static_cast<int>(kinds_.size()); next <= column; ++next)
            kinds_.push_back(describe(next).second);
        const FieldType type{kinds_[column]};
        const Value value = fetch(column, type.kind);
        // `fetch` gives dates as text, so they still need turning into dates.
        return type.is_date() ? as_stored(value, type) : value;
    }

    // With a type given, the driver need not describe the column.
    Value read(int column, FieldType type) override {
        return as_stored(fetch(column, type.kind), type);
    }

private:
    std::pair<QString, Kind> describe(int column) const {
        SQLWCHAR name[256] = {};
        SQLSMALLINT type = 0;
        // ODBC counts columns from 1, our callers from 0.
        check(SQLDescribeColW(statement_, column + 1, name, std::size(name) - 1, nullptr, &type,
                              nullptr, nullptr, nullptr),
              statement_);
        return {QString::fromUtf16(reinterpret_cast<char16_t*>(name)), kind_of(type)};
    }

    static Kind kind_of(SQLSMALLINT type) {
        const auto among = [&](std::initializer_list<int> types) {
            return std::ranges::count(types, type) > 0;
        };
        if (among({SQL_NUMERIC, SQL_DECIMAL, SQL_INTEGER, SQL_SMALLINT, SQL_TINYINT, SQL_BIGINT,
                   SQL_BIT, SQL_FLOAT, SQL_REAL, SQL_DOUBLE}))
            return Kind::Number;
        if (among({SQL_BINARY, SQL_VARBINARY, SQL_LONGVARBINARY}))
            return Kind::Blob;
        // Types not named here are read as text.
        return type == SQL_TYPE_DATE        ? Kind::Date
               : type == SQL_TYPE_TIMESTAMP ? Kind::DateTime
                                            : Kind::Memo;
    }

    Value fetch(int column, Kind kind) {
        const FieldType type{kind};
        if (!fetch_bytes(column, type.is_text()       ? SQL_C_WCHAR
                                 : kind == Kind::Blob ? SQL_C_BINARY
                                                      : SQL_C_CHAR))
            return {};
        if (type.is_text())
            return QString(reinterpret_cast<const QChar*>(bytes_.constData()), bytes_.size() / 2);
        if (kind == Kind::Blob)
            return QByteArray(bytes_.constData(), bytes_.size());
        const QString text = QString::fromLatin1(bytes_);
        if (type.is_date())
            return text;
        // The exact reading comes first, so that decimals do not pass through a double. What it
        // does not accept, goes that way.
        const auto exact = Decimal::parse(text);
        return exact ? *exact : Decimal::from_double(text.toDouble());
    }

    /// Into `bytes_`; false for NULL.
    bool fetch_bytes(int column, SQLSMALLINT c_type) {
        const SQLLEN terminator = c_type == SQL_C_WCHAR ? 2 : c_type == SQL_C_CHAR;
        bytes_.resize(0);
        // `left` is what remained before the call. A value of 2000 bytes fills 512 first, then
        // `room` becomes 2000 - 512 = 1488 and the second call finishes it. When the driver cannot
        // tell the total, the room doubles instead: 512, 1024, 2048.
        for (SQLLEN room = 512, left = 0;; room = left == SQL_NO_TOTAL ? room * 2 : left - room) {
            const qsizetype have = bytes_.size();
            // The driver ends each piece of text with a zero, which needs room of its own. The
            // resize below cuts it off, and the next piece overwrites it.
            bytes_.resize(have + room + terminator);
            if (check(SQLGetData(statement_, column + 1, c_type, bytes_.data() + have,
                                 room + terminator, &left),
                      statement_) == SQL_NO_DATA)
                left = 0;
            // SQL_NO_TOTAL is negative, so it must be excluded by name. NULL is negative too and
            // passes as complete, leaving no bytes.
            const bool is_all = left != SQL_NO_TOTAL && left <= room;
            bytes_.resize(have + (is_all ? std::max<SQLLEN>(left, 0) : room));
            if (is_all)
                return left != SQL_NULL_DATA;
        }
    }

    const Statement& statement_;
    int size_;
    std::vector<Kind> kinds_;
    QByteArray bytes_;
};

class OdbcConnection final : public Connection {
public:
    OdbcConnection(ServerLogin login, const Dialect& dialect)
        : login_(std::move(login)), dialect_(dialect) {
        // Connects at once, so an unreachable server shows here and not at the first statement.
        connect();
    }

    qint64 run(const Sql& statement, const EachRow& each_row) override {
        // A connection that died while it lay idle shows it only now. What changes nothing can be
        // tried again on a new one.
        const bool may_repeat =
            link_ && !transaction_ &&
            (statement.text.startsWith("SELECT") || statement.text.startsWith("BEGIN"));
        bool has_rows = false;
        try {
            return run_once(statement, each_row, has_rows);
        } catch (const LostConnection&) {
            // Once a row has reached `each_row`, a second run would deliver it twice. Otherwise
            // the lost link is already gone, and the next `run_once` connects anew.
            if (!may_repeat || has_rows)
                throw;
        }
        return run_once(statement, each_row, has_rows);
    }

    // After a lost link this is false although `transaction_` is still set. `run_once` then
    // refuses to reconnect until `mark_transaction(false)`, or the rest of the transaction would
    // run without its beginning.
    bool is_in_transaction() const override { return transaction_ && link_; }
    void mark_transaction(bool open) override { transaction_ = open; }

    void set_patience(std::chrono::milliseconds patience) override {
        // Remembered, because `connect` must set it again on a new link.
        patience_ = patience;
        run(dialect_.set_patience(patience), {});
    }

    // A separate connection with the same login. It starts with the default patience, not the one
    // set here.
    std::unique_ptr<Connection> twin() override { return connect_odbc(login_, dialect_); }

private:
    void connect() {
        link_.emplace(environment_);
        // Without this a half-made link would look usable to the next statement.
        auto drop_on_failure = qScopeGuard([&] { link_.reset(); });
        SQLSetConnectAttrW(*link_, SQL_ATTR_LOGIN_TIMEOUT, as_attribute(login_seconds), 0);
        const QString text = dialect_.connection_text(login_);
        if (!SQL_SUCCEEDED(SQLDriverConnectW(*link_, nullptr, wide(text), SQL_NTS, nullptr, 0,
                                             nullptr, SQL_DRIVER_NOPROMPT)))
            throw LostConnection(say("sa nedá pripojiť", link_->diagnosis()));
        bool has_rows = false;
        // `link_` is already set, so `run_once` does not call `connect` again.
        run_once(dialect_.set_patience(patience_), {}, has_rows);
        drop_on_failure.dismiss();
    }

    // By the time the handler runs, the statement and its parameters are destroyed, so `fail` is
    // free to drop the connection.
    qint64 run_once(const Sql& sql, const EachRow& each_row, bool& has_rows) try {
        if (!link_ && transaction_)
            throw LostConnection(say("nie je pripojená", {}));
        if (!link_)
            connect();

        // The driver counts a statement's values in 16 signed bits: more would overwrite memory.
        if (std::ssize(sql.values) > std::numeric_limits<SQLSMALLINT>::max())
            throw StoreError(QString("Príkaz nesie %1 hodnôt, viac, ako databáza prijme naraz.")
                                 .arg(sql.values.size()));
        // A deque does not move its elements as it grows, so the bound addresses stay valid. It is
        // declared before the statement, which is thus freed first.
        std::deque<Parameter> parameters;
        const Statement statement(*link_);
        for (const Value& value : sql.values)
            parameters.emplace_back(statement, parameters.size() + 1, value);
        // ODBC reports an UPDATE or DELETE that touched no row in this way.
        if (check(SQLExecDirectW(statement, wide(sql.text), SQL_NTS), statement) == SQL_NO_DATA)
            return 0;

        SQLLEN changed = 0;
        // One text may give several results. They are walked to the end, because an error in a
        // later part shows only on the way there. The count returned is that of the last result.
        do {
            SQLSMALLINT columns = 0;
            check(SQLNumResultCols(statement, &columns), statement);
            SQLRowCount(statement, &changed);
            OdbcResult result(statement, columns);
            while (columns > 0 && check(SQLFetch(statement), statement) != SQL_NO_DATA) {
                has_rows = true;
                if (each_row)
                    each_row(result);
            }
        } while (check(SQLMoreResults(statement), statement) != SQL_NO_DATA);
        // A driver answers -1 when it does not know the count.
        return std::max<SQLLEN>(changed, 0);
    } catch (const Refusal& refusal) {
        fail(refusal.diagnosis);
    }

    [[noreturn]] void fail(const Diagnosis& diagnosis) {
        // Zero means alive, so if the driver does not answer, `classify` alone decides.
        SQLUINTEGER dead = 0;
        SQLGetConnectAttrW(*link_, SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr);
        const Failure failure = dead == SQL_CD_TRUE ? Failure::Lost : dialect_.classify(diagnosis);
        // After a deadlock too the server may have ended the transaction, so we end it for certain.
        if (failure == Failure::Lost || failure == Failure::Deadlock)
            link_.reset();
        switch (failure) {
        case Failure::Lost: throw LostConnection(say("prestala odpovedať", diagnosis));
        case Failure::Duplicate: throw DuplicateKey(say("už má záznam s takým kľúčom", diagnosis));
        case Failure::Reference:
            throw BrokenReference(say("nedovolí narušiť väzbu tabuliek", diagnosis));
        case Failure::Deadlock:
        case Failure::Busy: throw InUse(say("je obsadená iným používateľom", diagnosis));
        case Failure::Full: throw FileError(say("sa nedá zapísať, disk je plný", diagnosis));
        case Failure::Other: break;
        }
        throw StoreError(say("odmietla príkaz", diagnosis));
    }

    QString say(const char* what, const Diagnosis& diagnosis) const {
        // The arguments are filled in together, so a percent sign in the server's message is not
        // taken for a mark.
        return QString("Databáza %1 na serveri %2 %3 (%4).")
            .arg(login_.database, login_.server, what, diagnosis.text)
            .simplified();
    }

    ServerLogin login_;
    const Dialect& dialect_;
    // Must stay above `link_`: members are destroyed in reverse order, and ODBC wants connections
    // freed before their environment.
    Handle<SQL_HANDLE_ENV> environment_{nullptr};
    std::optional<Handle<SQL_HANDLE_DBC>> link_;
    std::chrono::milliseconds patience_ = default_patience;
    bool transaction_ = false;
};

}  // namespace

std::unique_ptr<Connection> connect_odbc(const ServerLogin& login, const Dialect& dialect) {
    return std::make_unique<OdbcConnection>(login, dialect);
}

QStringList installed_odbc_drivers() {
    const Handle<SQL_HANDLE_ENV> environment(nullptr);
    QStringList names;
    SQLCHAR name[256] = {};
    SQLSMALLINT length = 0;
    // On a new environment SQL_FETCH_NEXT begins with the first driver, and the loop ends when
    // there are no more or the call fails.
    while (SQL_SUCCEEDED(
        SQLDrivers(environment, SQL_FETCH_NEXT, name, sizeof name, &length, nullptr, 0, &length)))
        names << QString::fromUtf8(reinterpret_cast<const char*>(name));
    return names;
}

}  // namespace ravik
