/*
 * Stands in for SQL Server with a connection that records the text of each statement and answers
 * with canned rows, chosen by fragments of that text. The connection shares its list and its
 * refusal text with RecordedSqlServer, so a test can read the one and change the other while the
 * database is in use. Afterwards parse_errors turns the recorded statements into scripts and has
 * several sqlfluff processes parse them.
 */
#include "support/store/sql_server.h"

#include "platform/store/connection.h"
#include "platform/store/dialect.h"
#include "platform/store/errors.h"
#include "support/files.h"
#include "support/processes.h"

#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <memory>

namespace ravik {
namespace {

/// Valid T-SQL that sqlfluff does not know.
const char* const unknown_to_sqlfluff[] = {"ALTER DATABASE ", "DBCC ", "SET LOCK_TIMEOUT ",
                                           "RECONFIGURE"};
/// Nor does it know a computed column, so its expression is checked in a query instead.
const QRegularExpression computed_column(R"(^ALTER TABLE ("[^"]+") ADD ("[^"]+") AS (.+)$)");

class CannedRow final : public Result {
public:
    explicit CannedRow(Values values) : values_(std::move(values)) {}

    int size() const override { return static_cast<int>(values_.size()); }
    QString name(int column) const override { return QString::number(column); }
    Value read(int column) override { return values_.at(column); }
    // A typed read does not look at the stored values: a number in the first column is 1, and
    // anything else is the empty value of its type.
    Value read(int column, FieldType type) override {
        return column == 0 && type.is_number() ? Value(1) : type.empty_value();
    }

private:
    Values values_;
};

class Recorder final : public Connection {
public:
    Recorder(Table table, std::shared_ptr<QStringList> statements, std::shared_ptr<QString> refused)
        : table_(std::move(table)), statements_(std::move(statements)),
          refused_(std::move(refused)) {}

    qint64 run(const Sql& statement, const EachRow& each_row) override {
        *statements_ << statement.text;
        if (!refused_->isEmpty() && statement.text.contains(*refused_))
            throw StoreError("The recorded server refuses: " + *refused_);
        for (Values& values : answer(statement.text)) {
            CannedRow row(std::move(values));
            if (each_row)
                each_row(row);
        }
        return 1;
    }
    bool is_in_transaction() const override { return true; }
    void set_patience(std::chrono::milliseconds patience) override {
        // Goes through run, so the statement is recorded and can be refused; it passes no row
        // callback, which is why run tests for one.
        run(Dialect::sql_server().set_patience(patience), {});
    }
    // The copy shares the list and the refusal text through their pointers, so statements of both
    // connections land in one list in the order they ran.
    std::unique_ptr<Connection> twin() override { return std::make_unique<Recorder>(*this); }

private:
    // The first fragment that fits decides, so the order of the tests matters: a text with both
    // sys.indexes and sys.tables gets no rows. A text that fits none of them gets one row holding
    // 1.
    std::vector<Values> answer(const QString& text) const {
        // No index is there yet, so that making one is heard too.
        if (text.contains("FROM \"_tags\"") || text.contains("sys.indexes"))
            return {};
        if (text.contains("sys.tables"))
            return {{table_.name}};
        if (text.contains("GETDATE"))
            return {{Value()}};
        if (!text.contains("INFORMATION_SCHEMA"))
            return {{1}};
        std::vector<Values> columns{{"id_riadok", "bigint", {}, 19, 0}};
        for (const auto& [name, type, caption] : table_.fields) {
            // The column's type is reported without its size and in lower case: VARCHAR(30)
            // becomes varchar.
            const QString type_name =
                Dialect::sql_server().type_name(type).section('(', 0, 0).toLower();
            columns.push_back({name, type_name, type.width, type.width, type.decimals});
        }
        return columns;
    }

    Table table_;
    std::shared_ptr<QStringList> statements_;
    std::shared_ptr<QString> refused_;
};

}  // namespace

// The header declares both shared pointers before the database, so they are already made when the
// recorder copies them here.
RecordedSqlServer::RecordedSqlServer(const Table& table, const QString& lock_folder)
    : database(std::make_shared<Database>(std::make_unique<Recorder>(table, statements, refused),
                                          Dialect::sql_server(), "recorded", lock_folder)) {}

QString RecordedSqlServer::parse_errors() const {
    QStringList distinct = *statements;
    distinct.removeDuplicates();
    // sqlfluff takes seconds a statement, so the script is parsed in parts side by side.
    const int parts = std::clamp(QThread::idealThreadCount(), 1, 8);
    std::vector<QString> scripts(parts);
    int at = 0;
    for (QString text : distinct) {
        if (std::ranges::any_of(unknown_to_sqlfluff,
                                [&](auto form) { return text.contains(form); }))
            continue;
        // ALTER TABLE "t" ADD "c" AS a + b becomes SELECT a + b AS "c" FROM "t"; other statements
        // stay as they are.
        text.replace(computed_column, R"(SELECT \3 AS \2 FROM \1)");
        // Parameter marks are numbered from the left: a = ? AND b = ? becomes a = @p1 AND b = @p2.
        for (int number = 1; text.contains('?'); ++number)
            text.replace(text.indexOf('?'), 1, QString("@p%1").arg(number));
        // Dealt out in turn: with three parts, the first gets statements 0, 3 and 6. So once a
        // part is empty, all later ones are too, and the loop that starts the parsers can stop
        // there.
        scripts[at++ % parts] += text + ";\nGO\n";
    }
    const TempFolder folder;
    // A limit of zero turns off sqlfluff's skipping of large files, which would otherwise leave a
    // long script unparsed.
    folder.write(".sqlfluff", "[sqlfluff]\nlarge_file_skip_byte_limit = 0\n");
    // Each parse tree goes to a file: a pipe that nobody reads would stop its parser.
    std::vector<std::unique_ptr<QProcess>> parsers;
    for (int part = 0; part < parts && !scripts[part].isEmpty(); ++part) {
        auto& parser = parsers.emplace_back(std::make_unique<QProcess>());
        parser->setStandardOutputFile(folder / QString("tree%1.txt").arg(part));
        parser->setStandardErrorFile(folder / QString("errors%1.txt").arg(part));
        parser->start("sqlfluff",
                      {"parse", "--dialect", "tsql", "--templater", "raw",
                       folder.write(QString("recorded%1.sql").arg(part), scripts[part].toUtf8())});
    }
    QString errors;
    for (std::size_t part = 0; part < parsers.size(); ++part) {
        QProcess& parser = *parsers[part];
        // Waits without a time limit, but the others run on meanwhile, so the whole takes about as
        // long as the slowest part.
        parser.waitForFinished(-1);
        const QString tree = QString::fromUtf8(folder.read(QString("tree%1.txt").arg(part)));
        // An exit code of zero is not enough: the output must also hold a parsed statement.
        // Otherwise the report takes what follows the last "parsing violations", at most 4000
        // characters, and the error output.
        if (parser.exitStatus() != QProcess::NormalExit || parser.exitCode() != 0 ||
            !tree.contains("statement"))
            errors += tree.section("parsing violations", -1).right(4000) +
                      QString::fromUtf8(folder.read(QString("errors%1.txt").arg(part)));
    }
    return errors;
}

}  // namespace ravik
