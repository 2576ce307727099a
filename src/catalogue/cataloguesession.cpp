#include "cataloguesession.h"

#include "buildsettings.h"
#include "cataloguekey.h"
#include "error.h"
#include "formulaloading.h"

CatalogueSession::CatalogueSession(const CatalogueSessionSetup& setup, MessageSink report)
    : m_copy(setup.catalogueResource), m_userFile(setup.userFormulaPath),
      m_malformedLines(setup.malformedLines), m_report(std::move(report)), m_nameOrder(NameOrder::builtIn()) {
}

CatalogueSession::~CatalogueSession() {
    // The connection holds the copy open: it closes before the copy is deleted.
    m_database.reset();
}

CatalogueOpening::Status CatalogueSession::open() {
    m_database.reset();
    m_failureMessage.clear();
    const QString programVersion = QString::fromUtf8(BuildSettings::ProgramVersion);
    CatalogueOpening opening = openCatalogue(m_copy.path(), builtinCatalogueKey(), programVersion);
    switch (opening.status) {
    case CatalogueOpening::Status::Opened:
        break;
    case CatalogueOpening::Status::CopyMissing:
        m_failureMessage = DamagedFileMessage;
        return opening.status;
    case CatalogueOpening::Status::OpenFailed:
        m_failureMessage = QStringLiteral("出错：") + opening.message;
        return opening.status;
    case CatalogueOpening::Status::VersionMismatch:
        m_failureMessage = QStringLiteral("内置数据库的版本与程序版本%1不符").arg(programVersion);
        return opening.status;
    }
    m_database = std::move(opening.database);
    m_formulaCount = opening.formulaCount;
    m_updateDate = opening.updateDate;
    try {
        m_userFile.load();
    } catch (const Error& error) {
        // The file stays unread and is never written over; the catalogue alone is browsed.
        report(error.message());
    }
    return opening.status;
}

std::unique_ptr<CatalogueSession> CatalogueSession::opened(const CatalogueSessionSetup& setup) {
    auto session = std::make_unique<CatalogueSession>(setup);
    if (session->open() != CatalogueOpening::Status::Opened)
        throw Error(session->failureMessage());
    return session;
}

void CatalogueSession::report(const QString& message) {
    m_reported << message;
    if (m_report)
        m_report(message);
}

const CatalogueDatabase& CatalogueSession::openDatabase() const {
    if (!m_database)
        throw Error(QStringLiteral("内置数据库未打开"));
    return *m_database;
}

template <typename Load> auto CatalogueSession::withUserLinesOrWithout(Load load) {
    try {
        return load(m_userFile.lines());
    } catch (const Error& error) {
        if (!m_database)
            throw;
        // A malformed user line must not hide the catalogue.
        report(error.message());
        return load(QStringList());
    }
}

QStringList CatalogueSession::provinces() {
    return withUserLinesOrWithout([this](const QStringList& lines) {
        return loadProvinceNames(openDatabase(), lines, m_userFile.fileName(), &m_nameOrder);
    });
}

QStringList CatalogueSession::cities(const QString& province) {
    const auto load = [this, &province](const QStringList& lines) {
        return loadCityNames(openDatabase(), province, lines, m_userFile.fileName(), &m_nameOrder);
    };
    if (m_malformedLines == CatalogueSessionSetup::MalformedLines::Throw)
        return load(m_userFile.lines());
    return withUserLinesOrWithout(load);
}

FormulaList CatalogueSession::formulas(const QString& province, const QString& city) {
    const auto load = [this, &province, &city](const QStringList& lines) {
        return loadCityFormulas(openDatabase(), province, city, lines, m_userFile.fileName());
    };
    if (m_malformedLines == CatalogueSessionSetup::MalformedLines::Throw)
        return load(m_userFile.lines());
    return withUserLinesOrWithout(load);
}
