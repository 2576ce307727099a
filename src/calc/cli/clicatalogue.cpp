/*
 * Opens the built-in catalogue from an unpacked copy and combines it with the user's formula file.
 * A catalogue fault ends construction with an Error, whereas an unreadable user file just adds a
 * warning. The three loading methods share withUserLines, which hands the file's lines to a
 * loader.
 */
#include "clicatalogue.h"

#include "cataloguekey.h"
#include "catalogueopening.h"
#include "error.h"
#include "formulaloading.h"

namespace {
const QString ProgramVersion = QStringLiteral("1.05");
const QString UserFormulaFileName = QStringLiteral("自定义暴雨强度公式.txt");

std::unique_ptr<CatalogueDatabase> openDatabase(const QString& path) {
    CatalogueOpening opening = openCatalogue(path, builtinCatalogueKey(), ProgramVersion);
    switch (opening.status) {
    case CatalogueOpening::Status::Opened:
        return std::move(opening.database);
    case CatalogueOpening::Status::CopyMissing:
        throw Error(QStringLiteral("程序文件损坏，请重新下载新程序文件！"));
    case CatalogueOpening::Status::VersionMismatch:
        throw Error(QStringLiteral("内置数据库的版本与程序版本%1不符").arg(ProgramVersion));
    case CatalogueOpening::Status::OpenFailed:
        // Leaves the switch for the throw below it, which passes on the message from
        // openCatalogue.
        break;
    }
    throw Error(opening.message);
}
} // namespace

// Members are built in declaration order, so m_copy has its path before m_database opens it, and
// the copy is destroyed after the database.
CliCatalogue::CliCatalogue(const QString& programFolder)
    : m_copy(QStringLiteral(":/STORM")), m_database(openDatabase(m_copy.path())),
      m_userFile(programFolder + u'/' + UserFormulaFileName) {
    try {
        m_userFile.load();
    } catch (const Error& error) {
        m_warnings << QStringLiteral("出错：") + error.message();
    }
}

template <typename Load> auto CliCatalogue::withUserLines(Load load) {
    try {
        return load(m_userFile.lines());
    } catch (const Error& error) {
        m_warnings << QStringLiteral("出错：") + error.message();
        // This second load runs outside the try block, so an Error from it reaches the caller.
        return load(QStringList());
    }
}

QStringList CliCatalogue::provinces() {
    return withUserLines([this](const QStringList& lines) {
        return loadProvinceNames(*m_database, lines, m_userFile.fileName());
    });
}

QStringList CliCatalogue::cities(const QString& province) {
    return withUserLines([this, &province](const QStringList& lines) {
        return loadCityNames(*m_database, province, lines, m_userFile.fileName());
    });
}

FormulaList CliCatalogue::formulas(const QString& province, const QString& city) {
    return withUserLines([this, &province, &city](const QStringList& lines) {
        return loadCityFormulas(*m_database, province, city, lines, m_userFile.fileName());
    });
}
