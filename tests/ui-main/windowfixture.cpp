/*
 * Gives each window test a private world: temporary folders, redirected environment variables and
 * a small catalogue built by the external tool from CSV texts. A test first creates a WindowWorld,
 * then builds the catalogue, adds any settings or user formulas, and only then creates the window,
 * whose constructor already reads them. The environment is shared by the whole process and is put
 * back when the world is destroyed. MessageBoxCloser answers and records message boxes meanwhile,
 * and memoLines reads the finished report.
 */
#include "windowfixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QtTest>

namespace {
// Writes UTF-8 and replaces what the file held. Without the text flag line ends stay as given,
// which the CRLF user file relies on.
void writeText(const QString& path, const QString& text) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text.toUtf8());
}

// Fills the 15 columns of storm.csv, with type, c and citation fixed and a1c and area empty. The
// first row becomes 1,北京,北京,4369,2011,0.811,,8,0.711,,测试出处,北京公式,,1,test. Nothing is quoted, so a
// comma in an argument would shift the columns after it.
QString stormRow(int id, const QString& province, const QString& city, const QString& a1, const QString& b,
                 const QString& n, const QString& source, const QString& title, const QString& condition,
                 int prior) {
    return QStringLiteral("%1,%2,%3,4369,%4,0.811,,%5,%6,,%7,%8,%9,%10,test\n")
        .arg(id)
        .arg(province, city, a1, b, n, source, title, condition)
        .arg(prior);
}
} // namespace

// The tests count on these rows: five provinces, 30 formulas and the order given by the prior
// column. Change them together with the expected numbers.
CatalogueTexts fixtureCatalogue() {
    CatalogueTexts texts;
    texts.options = QStringLiteral("name,value\nversion,1.05\nupdatedate,2025/01/27\n");
    QString storm =
        QStringLiteral("id,province,city,type,a1,c,a1c,b,n,area,source,title,condition,prior,citation\n");
    storm += stormRow(1, QStringLiteral("北京"), QStringLiteral("北京"), QStringLiteral("2011"),
                      QStringLiteral("8"), QStringLiteral("0.711"), QStringLiteral("测试出处"),
                      QStringLiteral("北京公式"), QString(), 1);
    storm += stormRow(2, QStringLiteral("北京"), QStringLiteral("北京"), QStringLiteral("2001"),
                      QStringLiteral("8"), QStringLiteral("0.711"), QString(), QStringLiteral("第二式"),
                      QString(), 2);
    // Gives ids 101 to 121 and a1 from 2001 to 2021, so each of the 21 formulas is distinct.
    for (int i = 1; i <= 21; ++i)
        storm += stormRow(100 + i, QStringLiteral("广东"), QStringLiteral("广州"), QString::number(2000 + i),
                          QStringLiteral("8"), QStringLiteral("0.711"), QString(),
                          QStringLiteral("式%1").arg(i), QString(), i);
    storm += stormRow(201, QStringLiteral("广东"), QStringLiteral("深圳"), QStringLiteral("2000"),
                      QStringLiteral("8"), QStringLiteral("0.7"), QString(), QStringLiteral("P=2"),
                      QStringLiteral("P=2"), 1);
    storm += stormRow(202, QStringLiteral("广东"), QStringLiteral("深圳"), QStringLiteral("2400"),
                      QStringLiteral("10"), QStringLiteral("0.8"), QString(), QStringLiteral("P=10"),
                      QStringLiteral("P=10"), 2);
    storm += stormRow(301, QStringLiteral("重庆"), QStringLiteral("重庆"), QStringLiteral("2011"),
                      QStringLiteral("8"), QStringLiteral("0.711"), QString(), QStringLiteral("重庆公式"),
                      QString(), 1);
    // Three formulas that differ by their period condition, for the city whose period comes from a
    // list.
    storm += stormRow(401, QStringLiteral("江苏"), QStringLiteral("苏州"), QStringLiteral("2000"),
                      QStringLiteral("8"), QStringLiteral("0.7"), QString(), QStringLiteral("两年"),
                      QStringLiteral("P=2"), 1);
    storm += stormRow(402, QStringLiteral("江苏"), QStringLiteral("苏州"), QStringLiteral("2100"),
                      QStringLiteral("8"), QStringLiteral("0.7"), QString(), QStringLiteral("五年"),
                      QStringLiteral("P=5"), 2);
    storm += stormRow(403, QStringLiteral("江苏"), QStringLiteral("苏州"), QStringLiteral("2200"),
                      QStringLiteral("8"), QStringLiteral("0.7"), QString(), QStringLiteral("十年"),
                      QStringLiteral("P=10"), 3);
    storm += stormRow(900, QStringLiteral("海南"), QStringLiteral("海口"), QStringLiteral("2011"),
                      QStringLiteral("8"), QStringLiteral("0.711"), QString(), QStringLiteral("海口公式"),
                      QString(), 1);
    texts.storm = storm;
    texts.autocity = QStringLiteral("province,city,autocityid,calc_type\n"
                                    "广东,深圳,1,1\n"
                                    "重庆,重庆,2,3\n"
                                    "江苏,苏州,3,4\n");
    // The only row belongs to autocityid 2, Chongqing: for a period of 2 and a duration of 10 the
    // storm value is 381.6.
    texts.substorm = QStringLiteral("autocityid,repeatyear,stormtime,type,storm,citation\n"
                                    "2,2,10,16,381.6,test\n");
    return texts;
}

// The old values are read in the initialiser list, before the body overwrites them. The variables
// must be set before a window or the build tool starts.
WindowWorld::WindowWorld() : m_oldConfig(qgetenv("XDG_CONFIG_HOME")), m_oldTemp(qgetenv("TMPDIR")) {
    QDir().mkpath(programFolder());
    QDir().mkpath(tempFolder());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_root.path() + QStringLiteral("/config")));
    qputenv("TMPDIR", QFile::encodeName(tempFolder()));
}

WindowWorld::~WindowWorld() {
    qputenv("XDG_CONFIG_HOME", m_oldConfig);
    qputenv("TMPDIR", m_oldTemp);
}

// Lies below the folder that XDG_CONFIG_HOME is set to, so it is found only while this world's
// environment is in force.
QString WindowWorld::settingsPath() const {
    return m_root.path() + QStringLiteral("/config/orvane/Nimbrel/options.ini");
}

// Returns file names without their folder; an empty list means no copy is left.
QStringList WindowWorld::catalogueCopies() const {
    return QDir(tempFolder()).entryList({QStringLiteral("tmp*.tmp")}, QDir::Files);
}

QString WindowWorld::buildCatalogue(const CatalogueTexts& texts, const QByteArray& password) {
    const QString source = m_root.path() + QStringLiteral("/catalogue-src");
    QDir().mkpath(source);
    writeText(source + QStringLiteral("/options.csv"), texts.options);
    writeText(source + QStringLiteral("/storm.csv"), texts.storm);
    writeText(source + QStringLiteral("/autocity.csv"), texts.autocity);
    writeText(source + QStringLiteral("/substorm.csv"), texts.substorm);
    const QString output = m_root.path() + QStringLiteral("/catalogue.db");
    // A second call in the same world starts from a new file, not from the earlier catalogue.
    QFile::remove(output);
    QStringList arguments{output, source};
    if (!password.isEmpty())
        arguments << QString::fromUtf8(password);
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(QStringLiteral(CATALOGUE_BUILD_TOOL), arguments);
    // Allows one minute. On a failure the tool's merged output is logged and an empty path
    // returned, which callers can test for.
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0) {
        qWarning("catalogue-build failed: %s", tool.readAll().constData());
        return {};
    }
    return output;
}

void WindowWorld::writeUserFormulaFile(const QStringList& lines) {
    // Every line ends in CRLF, the last one included.
    writeText(programFolder() + QStringLiteral("自定义暴雨强度公式.txt"),
              lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

WindowSetup WindowWorld::setupFor(const QString& cataloguePath) const {
    WindowSetup setup;
    setup.programFolder = programFolder();
    setup.catalogueResource = cataloguePath;
    return setup;
}

std::unique_ptr<TFormStormCalc> WindowWorld::createWindow(const QString& cataloguePath) {
    return std::make_unique<TFormStormCalc>(setupFor(cataloguePath));
}

MessageBoxCloser::MessageBoxCloser() {
    // A modal box runs its own event loop, in which this timer keeps firing. That is how a box can
    // be closed while the code that opened it is still waiting.
    connect(&m_timer, &QTimer::timeout, this, &MessageBoxCloser::closeOpenBox);
    m_timer.start(20);
}

void MessageBoxCloser::closeOpenBox() {
    // Modal widgets other than message boxes give null here and stay open.
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box)
        return;
    // Recorded before the click, since the box may be gone once its button has been pressed.
    seen.append({box->windowTitle(), box->text(), int(box->icon())});
    if (!box->buttons().isEmpty())
        box->buttons().first()->click();
}

QStringList memoLines(const TFormStormCalc& window) {
    const auto* memo = window.findChild<QPlainTextEdit*>(QStringLiteral("Memo_Result"));
    const QString text = memo ? memo->toPlainText() : QString();
    // Splitting an empty text would give a list with one empty string, and the tests' isEmpty
    // checks would then take a blank report for a filled one.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}
