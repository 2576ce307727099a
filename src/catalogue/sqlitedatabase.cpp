/*
 * Opens a keyed connection and runs statements on it, turning failures to open, prepare, bind or
 * step into Error. A statement goes from prepare through bind to next, and its columns are read
 * only after next has returned true. Statements borrow the connection's handle, so they must be
 * destroyed before the SqliteDatabase that made them.
 */
#include "catalogue/sqlitedatabase.h"

#include "core/error.h"

#include <QFile>
#define SQLITE_HAS_CODEC
#include <sqlcipher/sqlite3.h>

namespace {
QString messageOf(sqlite3* db) {
    return QString::fromUtf8(sqlite3_errmsg(db));
}
} // namespace

SqliteDatabase::SqliteDatabase(const QString& path, const QByteArray& password) {
    // Open read-write without creating: a missing file must not turn into an empty database.
    const int rc =
        sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the message and must be closed;
        // it is null when SQLite could not allocate one, and then only the code can be put into
        // words.
        const QString message = m_db ? messageOf(m_db) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(m_db);
        m_db = nullptr;
        throw Error(message);
    }
    // The key has to be set before the first statement that reads the file.
    if (sqlite3_key(m_db, password.constData(), static_cast<int>(password.size())) != SQLITE_OK) {
        const QString message = messageOf(m_db);
        sqlite3_close(m_db);
        m_db = nullptr;
        throw Error(message);
    }
    try {
        // A wrong key shows only at the first statement ("file is encrypted or is not a database").
        execute(QStringLiteral("PRAGMA cache_size = 100000"));
        execute(QStringLiteral("PRAGMA temp_store = MEMORY"));
        execute(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
        // Counting the schema table forces a read of the file, so a wrong key fails here in the
        // constructor and not at a caller's first query.
        prepare(QStringLiteral("SELECT count(*) FROM sqlite_master")).next();
    } catch (...) {
        // The destructor does not run when a constructor throws, so the handle is closed here. The
        // statements made in the try block are already finalized by then.
        sqlite3_close(m_db);
        m_db = nullptr;
        throw;
    }
}

SqliteDatabase::~SqliteDatabase() {
    sqlite3_close(m_db);
}

void SqliteDatabase::execute(const QString& sql) {
    SqlStatement statement = prepare(sql);
    while (statement.next()) {
    }
}

SqlStatement SqliteDatabase::prepare(const QString& sql) const {
    return SqlStatement(m_db, sql);
}

SqlStatement::SqlStatement(sqlite3* db, const QString& sql) : m_db(db) {
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, utf8.constData(), static_cast<int>(utf8.size()), &m_statement, nullptr) !=
        SQLITE_OK)
        fail();
}

SqlStatement::~SqlStatement() {
    sqlite3_finalize(m_statement);
}

SqlStatement::SqlStatement(SqlStatement&& other) noexcept : m_db(other.m_db), m_statement(other.m_statement) {
    // Finalizing null does nothing, so only the new owner releases the statement.
    other.m_statement = nullptr;
}

// Parameter indexes start at 1. SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed
// because utf8 is gone when this returns.
SqlStatement& SqlStatement::bind(int index, const QString& value) {
    const QByteArray utf8 = value.toUtf8();
    if (sqlite3_bind_text(m_statement, index, utf8.constData(), static_cast<int>(utf8.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK)
        fail();
    return *this;
}

SqlStatement& SqlStatement::bind(int index, qint64 value) {
    if (sqlite3_bind_int64(m_statement, index, value) != SQLITE_OK)
        fail();
    return *this;
}

SqlStatement& SqlStatement::reset() {
    sqlite3_reset(m_statement);
    // sqlite3_reset keeps the old values; clearing them makes a parameter that is not bound again
    // NULL.
    sqlite3_clear_bindings(m_statement);
    return *this;
}

bool SqlStatement::next() {
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    fail();
}

QString SqlStatement::text(int column) const {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    // The text is fetched first so that the byte count is that of its UTF-8 form. An SQL NULL
    // gives a null QString.
    return bytes ? QString::fromUtf8(bytes, sqlite3_column_bytes(m_statement, column)) : QString();
}

bool SqlStatement::hasColumn(const char* column) const {
    return findColumn(column) >= 0;
}

QString SqlStatement::text(const char* column) const {
    return text(columnIndex(column));
}

qint64 SqlStatement::integer(const char* column) const {
    return sqlite3_column_int64(m_statement, columnIndex(column));
}

double SqlStatement::real(const char* column) const {
    return sqlite3_column_double(m_statement, columnIndex(column));
}

int SqlStatement::findColumn(const char* column) const {
    const int count = sqlite3_column_count(m_statement);
    for (int i = 0; i < count; ++i) {
        // Names match without regard to ASCII case, and the first match wins.
        if (qstricmp(sqlite3_column_name(m_statement, i), column) == 0)
            return i;
    }
    return -1;
}

int SqlStatement::columnIndex(const char* column) const {
    const int index = findColumn(column);
    if (index < 0)
        throw Error(QStringLiteral("字段“%1”不存在").arg(QString::fromUtf8(column)));
    return index;
}

void SqlStatement::fail() const {
    throw Error(messageOf(m_db));
}
