#pragma once

#include "catalogue/cataloguedatabase.h"
#include "catalogue/catalogueopening.h"
#include "catalogue/formulacatalogue.h"
#include "catalogue/formulaloading.h"
#include "catalogue/nameorder.h"
#include "catalogue/userformulafile.h"
#include "core/cataloguecopy.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// Where a session finds its catalogue and the user's formulas. The program uses ":/STORM" and the file
// beside it; tests point at a catalogue file of their own.
struct CatalogueSessionSetup {
    // What provinces(), cities() and formulas() do with a malformed user line: throw it, or report it and
    // skip it and the lines after it, keeping what was built before it (the catalogue's names and formulas
    // among it), as the window and pluvane-calc do.
    enum class MalformedLines { Throw, ReportAndSkip };

    QString catalogueResource = QStringLiteral(":/STORM");
    QString userFormulaPath; // "自定义暴雨强度公式.txt" beside the program
    MalformedLines malformedLines = MalformedLines::Throw;
};

// The built-in catalogue with the user-formula file merged in, as the main window and pluvane-calc read it:
// the temporary copy of the catalogue, its connection and version check, its About values, and the user
// lines with their fallback to the catalogue alone when they cannot be read.
class CatalogueSession : public FormulaCatalogue {
public:
    // Told about a user-formula file that could not be read (the catalogue is read without the user lines
    // then) or, when skipped, a malformed line, with the error's own message.
    using MessageSink = std::function<void(const QString& message)>;

    static inline const QString DamagedFileMessage = QStringLiteral("程序文件损坏，请重新下载新程序文件！");

    // Writes the catalogue's temporary copy; throws Error when it cannot. Nothing is opened yet.
    explicit CatalogueSession(const CatalogueSessionSetup& setup, MessageSink report = {});
    // A session that is open, for a caller without a window (pluvane-calc): throws Error with
    // failureMessage() when it cannot be opened. Reported messages collect in reported().
    static std::unique_ptr<CatalogueSession> opened(const CatalogueSessionSetup& setup);
    ~CatalogueSession() override; // closes the connection and deletes the copy
    CatalogueSession(const CatalogueSession&) = delete;
    CatalogueSession& operator=(const CatalogueSession&) = delete;

    // Opens the copy (closing an open connection first), checks that its version is this program's, reads
    // the About values and the user-formula file. On failure the session stays closed and failureMessage()
    // tells why.
    CatalogueOpening::Status open();
    // The user's text for the last failed open: the damaged-file message, "出错：" with the database's
    // message, or the version mismatch.
    const QString& failureMessage() const { return m_failureMessage; }
    // Closes the connection; the copy stays until the session ends.
    void close() { m_database.reset(); }
    bool isOpen() const { return m_database != nullptr; }
    // The open catalogue; null when closed.
    const CatalogueDatabase* database() const { return m_database.get(); }

    UserFormulaFile& userFormulaFile() { return m_userFile; }
    const QString& formulaCount() const { return m_formulaCount; }
    // Where later messages go (a session prepared on another thread had none).
    void setMessageSink(MessageSink report) { m_report = std::move(report); }
    // Every message reported so far, in order (also passed to the sink when there is one).
    const QStringList& reported() const { return m_reported; }
    const QString& updateDate() const { return m_updateDate; }

    // The catalogue's names and formulas merged with the user lines, in the main window's order. Each throws
    // Error when the session is closed or the database fails; for malformed user lines see the setup.
    QStringList provinces() override;
    QStringList cities(const QString& province) override;
    FormulaList formulas(const QString& province, const QString& city) override;
    // The open database's automatic cities and tables; throws Error when the session is closed.
    const AutoCityLookup& lookup() const override { return openDatabase(); }
    QList<StormPatternRow> stormPatterns(const QString& province, const QString& city) override {
        return openDatabase().stormPatterns(province, city);
    }

private:
    const CatalogueDatabase& openDatabase() const;
    template <typename T> T upToFailure(LoadedUpToFailure<T> loaded);
    void report(const QString& message);

    CatalogueCopy m_copy;
    UserFormulaFile m_userFile;
    CatalogueSessionSetup::MalformedLines m_malformedLines;
    MessageSink m_report;
    NameOrder m_nameOrder; // the built-in names' order, so that lists of them are sorted without a collator
    std::unique_ptr<CatalogueDatabase> m_database;
    QString m_failureMessage;
    QStringList m_reported;
    QString m_formulaCount;
    QString m_updateDate;
};
