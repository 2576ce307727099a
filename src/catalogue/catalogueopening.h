#pragma once

#include "catalogue/cataloguedatabase.h"

#include <QString>
#include <memory>

// The outcome of opening the catalogue copy; the window turns it into its message or its silent end.
struct CatalogueOpening {
    enum class Status {
        Opened,
        CopyMissing,     // missing or empty: "程序文件损坏，请重新下载新程序文件！"
        OpenFailed,      // "出错：" + message
        VersionMismatch, // the program ends without a message
    };
    Status status = Status::CopyMissing;
    QString message; // with OpenFailed: the database's message
    std::unique_ptr<CatalogueDatabase> database;
    QString formulaCount; // CatalogueFormulaCount
    QString updateDate;   // CatalogueUpdateDate
};

// Opens the copy, checks that the first options value equals programVersion exactly, reads the two About
// values.
CatalogueOpening openCatalogue(const QString& copyPath, const QByteArray& password,
                               const QString& programVersion);
