#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Returns the tool's output, or an empty string if it does not start, takes over 60 seconds,
// crashes or exits with an error. Callers need no separate check: empty output has no page count
// and no lines, so the test fails either way.
QString runTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}
} // namespace

// The typeset manual ends on a page that reads as a page, not on a few lines left over.
class TestManualPages : public QObject {
    Q_OBJECT

private slots:
    void lastPageIsNoOrphan() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
            QSKIP("poppler-utils is not installed");
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("manual.pdf"));
        QProcess render;
        render.start(QStringLiteral(RENDER_MANUAL),
                     {QStringLiteral(MANUAL_TEXT), pdf, QStringLiteral("1.05")});
        QVERIFY(render.waitForFinished(120000));
        QCOMPARE(render.exitCode(), 0);

        const QString info = runTool(QStringLiteral("pdfinfo"), {pdf});
        const QRegularExpressionMatch pages =
            QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
        QVERIFY2(pages.hasMatch(), qPrintable(info));
        const QString last = pages.captured(1);
        // A one-page manual would make the line count below meaningless. A number that does not
        // convert gives 0 and fails too.
        QVERIFY(last.toInt() > 1);
        // With first and last page both set to the last one, only that page is extracted, and the
        // final dash sends the text to standard output.
        const QString text =
            runTool(QStringLiteral("pdftotext"), {"-f", last, "-l", last, "-layout", pdf, "-"});
        QStringList lines;
        for (const QString& line : text.split(u'\n')) {
            const QString trimmed = line.trimmed();
            // On page 12 a line holding just "12" is dropped, while "12 mm" is kept.
            if (!trimmed.isEmpty() && trimmed != last) // the page number is no text
                lines << trimmed;
        }
        QVERIFY2(lines.size() >= 5,
                 qPrintable(QStringLiteral("last page %1 holds only: %2").arg(last, lines.join(u'|'))));
    }

    // A decimal number stays on one line: Chinese text around it must not break it after its point. Each
    // paragraph of the fixture starts one character later, so some number falls at a line's end.
    void decimalsAreNotBrokenAtTheirPoint() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("poppler-utils is not installed");
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("decimals.pdf"));
        QProcess render;
        render.start(QStringLiteral(RENDER_MANUAL),
                     {QStringLiteral(DECIMAL_FIXTURE), pdf, QStringLiteral("1")});
        QVERIFY(render.waitForFinished(120000));
        QCOMPARE(render.exitCode(), 0);
        const QString text = runTool(QStringLiteral("pdftotext"), {"-layout", pdf, "-"});
        QCOMPARE(text.count(QStringLiteral("0.65")), 36);
        const QRegularExpression brokenAtPoint(QStringLiteral("\\d\\.\\s*\\n\\s*\\d"));
        QVERIFY2(!brokenAtPoint.match(text).hasMatch(), qPrintable(brokenAtPoint.match(text).captured(0)));
    }
};

QTEST_GUILESS_MAIN(TestManualPages)
#include "tst_manualpages.moc"
