#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

class SqlStatement;

// One SQLCipher connection, closed with the object. Every failure throws Error with the database's message.
class SqliteDatabase {
public:
    SqliteDatabase(const QString& path, const QByteArray& password);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    void execute(const QString& sql);
    SqlStatement prepare(const QString& sql) const;

private:
    sqlite3* m_db = nullptr;
};

// A prepared statement with bound values only; rows are read by column name.
class SqlStatement {
public:
    SqlStatement(sqlite3* db, const QString& sql);
    ~SqlStatement();
    SqlStatement(SqlStatement&& other) noexcept;
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;
    SqlStatement& operator=(SqlStatement&&) = delete;

    SqlStatement& bind(int index, const QString& value);
    SqlStatement& bind(int index, qint64 value);
    // Makes the statement ready to run again with new values; releases what the last run held.
    SqlStatement& reset();
    // Advances to the next row; false when there is none.
    bool next();

    bool hasColumn(const char* column) const;
    QString text(const char* column) const;
    QString text(int column) const;
    qint64 integer(const char* column) const;
    double real(const char* column) const;

private:
    int findColumn(const char* column) const; // -1 when the row has no such column
    int columnIndex(const char* column) const;
    [[noreturn]] void fail() const;

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_statement = nullptr;
};
