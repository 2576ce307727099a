// catalogue-build: writes the encrypted catalogue database from a folder of CSV files, one file per table.
// Usage: catalogue-build OUTPUT.db SOURCE_FOLDER [PASSWORD]
// Without a password the database is encrypted with the build's derived catalogue key (raw, with its salt),
// which is what SQLCipher derives from the build's catalogue password: the program opens it with the raw key.
#define SQLITE_HAS_CODEC
#include <sqlcipher/sqlite3.h>

#include "cataloguekeys.h"
#include "csvreader.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QStringDecoder>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace {
// Tables the build needs, loaded in this order: a missing CSV file for one of them stops the
// build. Each name is used both as the file name before ".csv" and as the table name.
const QStringList Tables{QStringLiteral("options"), QStringLiteral("storm"), QStringLiteral("autocity"),
                         QStringLiteral("substorm")};
// Built when the source folder has their CSV file; small test catalogues leave them out.
const QStringList OptionalTables{QStringLiteral("stormpattern")};

// Column storage types; every other column is TEXT.
QString columnType(const QString& table, const QString& column) {
    // Keys have the form table.column and must match the CSV header exactly, case included. For
    // example, substorm.storm gives REAL, while storm.province is not listed and falls back to
    // TEXT. A numeric type also makes bindField() refuse fields that do not parse, so an entry
    // added here narrows what the CSV may hold.
    static const QHash<QString, QString> types{
        {QStringLiteral("storm.id"), QStringLiteral("INTEGER")},
        {QStringLiteral("storm.type"), QStringLiteral("INTEGER")},
        {QStringLiteral("storm.prior"), QStringLiteral("INTEGER")},
        {QStringLiteral("autocity.autocityid"), QStringLiteral("INTEGER")},
        {QStringLiteral("autocity.calc_type"), QStringLiteral("INTEGER")},
        {QStringLiteral("substorm.autocityid"), QStringLiteral("INTEGER")},
        {QStringLiteral("substorm.repeatyear"), QStringLiteral("INTEGER")},
        {QStringLiteral("substorm.stormtime"), QStringLiteral("INTEGER")},
        {QStringLiteral("substorm.type"), QStringLiteral("INTEGER")},
        {QStringLiteral("substorm.storm"), QStringLiteral("REAL")},
        {QStringLiteral("stormpattern.stormtime"), QStringLiteral("INTEGER")},
        {QStringLiteral("stormpattern.r"), QStringLiteral("REAL")},
    };
    return types.value(table + QLatin1Char('.') + column, QStringLiteral("TEXT"));
}

std::runtime_error failure(const QString& text) {
    return std::runtime_error(text.toStdString());
}

// Owns one SQLite connection. Copying is disabled because two owners would close the same handle
// twice. key() has to come straight after construction, before execute() or a statement on
// handle() touches the file.
class Database {
public:
    explicit Database(const QString& path) {
        if (sqlite3_open(QFile::encodeName(path).constData(), &m_db) != SQLITE_OK)
            throw failure(QStringLiteral("%1: cannot create: %2").arg(path, message()));
    }
    ~Database() { sqlite3_close(m_db); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // SQLCipher tells a passphrase from a raw key by its form. The default from main() is x'...'
    // around 64 hex digits of key and 32 of salt, so it is taken as it is, without derivation.
    void key(const QByteArray& password) {
        if (sqlite3_key(m_db, password.constData(), static_cast<int>(password.size())) != SQLITE_OK)
            throw failure(QStringLiteral("cannot set the key: %1").arg(message()));
    }
    void execute(const QString& sql) {
        char* error = nullptr;
        if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            // SQLite allocates the message, so it is copied into a QString before sqlite3_free()
            // releases it.
            const QString text = QString::fromUtf8(error ? error : "unknown error");
            sqlite3_free(error);
            throw failure(QStringLiteral("%1: %2").arg(sql, text));
        }
    }
    sqlite3* handle() const { return m_db; }
    // Describes the latest call on this connection, so read it before making another one.
    QString message() const { return QString::fromUtf8(sqlite3_errmsg(m_db)); }

private:
    sqlite3* m_db = nullptr;
};

// Makes an SQL identifier from a table or header name. Inner double quotes are doubled, so a"b
// becomes "a""b", and spaces or SQL keywords in a CSV header work as column names.
QString quoteName(const QString& name) {
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Binds one CSV field to a parameter, which SQLite counts from 1. TEXT and INTEGER are recognised
// by name and any other type is read as a real number; "where" serves the error text alone.
void bindField(sqlite3_stmt* statement, int index, const QString& type, const QString& value,
               const QString& where) {
    if (type == QLatin1String("TEXT")) {
        const QByteArray utf8 = value.toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy: utf8 is gone when this function
        // returns, before the statement is stepped.
        sqlite3_bind_text(statement, index, utf8.constData(), static_cast<int>(utf8.size()),
                          SQLITE_TRANSIENT);
        return;
    }
    bool ok = false;
    if (type == QLatin1String("INTEGER")) {
        // An empty field fails to parse as well, so numeric columns cannot be left blank.
        // Surrounding spaces are dropped: " 12 " is stored as 12, while "12.0" is refused.
        const qlonglong number = value.trimmed().toLongLong(&ok);
        if (!ok)
            throw failure(QStringLiteral("%1: \"%2\" is not an integer").arg(where, value));
        sqlite3_bind_int64(statement, index, number);
    } else {
        const double number = value.trimmed().toDouble(&ok);
        if (!ok)
            throw failure(QStringLiteral("%1: \"%2\" is not a number").arg(where, value));
        sqlite3_bind_double(statement, index, number);
    }
}

// Creates one table from one CSV file and inserts its records, inside the transaction that build()
// has opened. The header row decides the columns and their order, and a record that does not fit
// throws an error naming its line.
void loadTable(Database& db, const QString& table, const QString& csvPath) {
    QFile file(csvPath);
    if (!file.open(QIODevice::ReadOnly))
        throw failure(QStringLiteral("%1: %2").arg(csvPath, file.errorString()));
    // Stateless, because the whole file is decoded in one call: a character cut off at the end
    // then counts as an error instead of being held back for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(file.readAll());
    if (decoder.hasError())
        throw failure(QStringLiteral("%1: not valid UTF-8").arg(csvPath));
    // A byte order mark left here would become part of the first column's name, and columnType()
    // would no longer find that column.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    std::vector<CsvRecord> records;
    try {
        records = parseCsv(text);
    } catch (const std::runtime_error& e) {
        throw failure(QStringLiteral("%1: %2").arg(csvPath, QString::fromUtf8(e.what())));
    }
    if (records.empty())
        throw failure(QStringLiteral("%1: no header row").arg(csvPath));

    const QStringList columns = records.front().fields;
    QStringList definitions;
    QStringList placeholders;
    QStringList types;
    // The three lists stay parallel to the header: types[c] is used below for field c of every
    // record.
    for (const QString& column : columns) {
        types << columnType(table, column);
        definitions << quoteName(column) + QLatin1Char(' ') + types.back();
        placeholders << QStringLiteral("?");
    }
    db.execute(
        QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteName(table), definitions.join(QStringLiteral(", "))));

    const QByteArray insert = QStringLiteral("INSERT INTO %1 VALUES (%2)")
                                  .arg(quoteName(table), placeholders.join(QLatin1Char(',')))
                                  .toUtf8();
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db.handle(), insert.constData(), -1, &statement, nullptr) != SQLITE_OK)
        throw failure(QStringLiteral("%1: %2").arg(csvPath, db.message()));
    try {
        // Record 0 is the header, so the data starts at 1.
        for (size_t r = 1; r < records.size(); ++r) {
            const CsvRecord& record = records[r];
            const QString where = QStringLiteral("%1:%2").arg(csvPath).arg(record.lineNumber);
            if (record.fields.size() != columns.size())
                throw failure(QStringLiteral("%1: %2 fields, the header has %3")
                                  .arg(where)
                                  .arg(record.fields.size())
                                  .arg(columns.size()));
            // One prepared statement serves all the records. SQLite refuses new bindings on a
            // statement that has been stepped until it is reset.
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
            for (int c = 0; c < columns.size(); ++c)
                bindField(statement, c + 1, types[c], record.fields[c],
                          QStringLiteral("%1 column %2").arg(where, columns[c]));
            if (sqlite3_step(statement) != SQLITE_DONE)
                throw failure(QStringLiteral("%1: %2").arg(where, db.message()));
        }
    } catch (...) {
        // sqlite3_close() refuses to close a connection with an unfinalized statement, so the
        // statement must go before the exception reaches the Database destructor.
        sqlite3_finalize(statement);
        throw;
    }
    sqlite3_finalize(statement);
}

// Builds the database under a temporary name and moves it to the output path when it is complete,
// so a failed load leaves an earlier output untouched.
void build(const QString& output, const QString& sourceFolder, const QByteArray& password) {
    const QString partial = output + QStringLiteral(".partial");
    // A leftover from an interrupted run would otherwise be opened as an existing database, and
    // its tables would clash with the new ones.
    QFile::remove(partial);
    {
        Database db(partial);
        db.key(password);
        // One transaction around all the loads avoids a commit to disk for each inserted row. If
        // an exception leaves this block, closing the connection rolls it back.
        db.execute(QStringLiteral("BEGIN"));
        for (const QString& table : Tables)
            loadTable(db, table, QDir(sourceFolder).filePath(table + QStringLiteral(".csv")));
        for (const QString& table : OptionalTables) {
            const QString csv = QDir(sourceFolder).filePath(table + QStringLiteral(".csv"));
            if (QFile::exists(csv))
                loadTable(db, table, csv);
        }
        // The program's look-ups, every run and every click: by city and by table key.
        db.execute(QStringLiteral("CREATE INDEX storm_city ON storm (province, city, prior)"));
        // Built after the rows are in, which is cheaper than updating the index with each insert.
        // The loader does not check column names, so a CSV file lacking an indexed column is
        // refused at these statements.
        db.execute(QStringLiteral("CREATE INDEX autocity_city ON autocity (province, city)"));
        db.execute(
            QStringLiteral("CREATE INDEX substorm_key ON substorm (autocityid, repeatyear, stormtime)"));
        db.execute(QStringLiteral("COMMIT"));
    }
    // QFile::rename() does not overwrite, so the old output has to go first. The block above has
    // closed the database by now, so the file is complete and no longer held open.
    QFile::remove(output);
    if (!QFile::rename(partial, output))
        throw failure(QStringLiteral("%1: cannot move into place").arg(output));
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: catalogue-build OUTPUT.db SOURCE_FOLDER [PASSWORD]\n");
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[1]);
    const QString source = QString::fromLocal8Bit(argv[2]);
    const QByteArray password = argc == 4 ? QByteArray(argv[3]) : QByteArray(CatalogueKeys::RawKeyWithSalt);
    try {
        build(output, source, password);
    } catch (const std::exception& e) {
        // By now the exception has unwound build() and closed the database, so the partial file
        // can be deleted.
        QFile::remove(output + QStringLiteral(".partial"));
        std::fprintf(stderr, "catalogue-build: %s\n", e.what());
        return 1;
    }
    return 0;
}
