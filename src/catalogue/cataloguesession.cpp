/*
 * Holds the temporary catalogue copy, the connection to it and the user-formula file together, and
 * answers name and formula queries by merging the two sources. open() must succeed before any
 * query; until then openDatabase() throws. Each query reads the database afresh and passes the
 * rows with the user lines to a merge function. upToFailure() then decides whether a malformed
 * user line becomes an exception or a reported message with a partial result.
 */
#include "catalogue/cataloguesession.h"

#include "buildsettings.h"
#include "catalogue/cataloguekey.h"
#include "core/error.h"

CatalogueSession::CatalogueSession(const CatalogueSessionSetup& setup, MessageSink report)
    : m_copy(setup.catalogueResource), m_userFile(setup.userFormulaPath),
      m_malformedLines(setup.malformedLines), m_report(std::move(report)), m_nameOrder(NameOrder::builtIn()) {
}

CatalogueSession::~CatalogueSession() {
    // The connection holds the copy open: it closes before the copy is deleted.
    m_database.reset();
}

CatalogueOpening::Status CatalogueSession::open() {
    // Dropped before anything is tried, so a failed reopening leaves the session closed and not on
    // the earlier connection.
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
    // Reached with status Opened alone, as the other cases have returned; isOpen() therefore
    // implies a matching version.
    m_database = std::move(opening.database);
    m_formulaCount = opening.formulaCount;
    m_updateDate = opening.updateDate;
    try {
        m_userFile.load();
    } catch (const Error& error) {
        // The file stays unread and is never written over; the catalogue alone is browsed.
        report(error.message());
    }
    // Still Opened when the user file could not be read: that problem is reported and does not
    // fail the opening.
    return opening.status;
}

std::unique_ptr<CatalogueSession> CatalogueSession::opened(const CatalogueSessionSetup& setup) {
    auto session = std::make_unique<CatalogueSession>(setup);
    if (session->open() != CatalogueOpening::Status::Opened)
        throw Error(session->failureMessage());
    return session;
}

// Messages are stored even without a sink, so those from a session prepared on another thread can
// be read later through reported().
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

// An empty failure text means the merge was complete. Otherwise the value holds what was built
// before the bad line, and it is either discarded by the throw or returned after the report.
template <typename T> T CatalogueSession::upToFailure(LoadedUpToFailure<T> loaded) {
    if (!loaded.failure.isEmpty()) {
        if (m_malformedLines == CatalogueSessionSetup::MalformedLines::Throw)
            throw Error(loaded.failure);
        report(loaded.failure);
    }
    // The move is needed for formula lists, whose unique_ptr elements cannot be copied.
    return std::move(loaded.value);
}

QStringList CatalogueSession::provinces() {
    // The database is queried before the merge starts, so its errors pass straight to the caller
    // in both malformed-line modes.
    return upToFailure(mergeProvinceNamesUpToFailure(openDatabase().provinces(), m_userFile.lines(),
                                                     m_userFile.path(), &m_nameOrder));
}

QStringList CatalogueSession::cities(const QString& province) {
    return upToFailure(mergeCityNamesUpToFailure(openDatabase().cityIdPairs(province), province,
                                                 m_userFile.lines(), m_userFile.path(), &m_nameOrder));
}

FormulaList CatalogueSession::formulas(const QString& province, const QString& city) {
    return upToFailure(mergeCityFormulasUpToFailure(openDatabase().cityFormulas(province, city), province,
                                                    city, m_userFile.lines(), m_userFile.path()));
}
