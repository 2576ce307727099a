/*
 * Starts the real Program as if it lived in /usr/bin and follows its folder choices from start-up
 * to a saved formula and an open calculation window. The environment is redirected into a
 * temporary home first, then the window's folders() are checked, and the help command, the formula
 * file and the intensity table are used against them. The services record opened addresses and
 * turn reported errors into failures.
 */
#include "app/calculationwindows.h"
#include "app/program.h"
#include "catalogue/userformulafile.h"
#include "ui/main/tformstormcalc.h"
#include "ui/side/sidewindows.h"
#include "ui/tables/tformintensitytable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The program as the package installs it: run from /usr/bin with its files in /usr/share/pluvane. Runs only
// where the package is installed (the packaging job installs it, runs this, and purges it).
class TestInstalledProgram : public QObject {
    Q_OBJECT

private slots:
    void findsItsFilesAndKeepsFormulasPerUser() {
        const QString bin = QStringLiteral("/usr/bin/");
        if (!QFile::exists(bin + "pluvane") || !QDir("/usr/share/pluvane").exists())
            QSKIP("the package is not installed");
        QTemporaryDir home;
        // Set before Program is built, because the per-user paths are worked out from these
        // variables; otherwise the test would write into the real user's home.
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath("data")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath("config")));

        WindowSetup setup;
        setup.programFolder = bin;
        ProgramServices services;
        QList<QUrl> opened;
        services.opener = [&opened](const QUrl& url) { opened << url; };
        // QFAIL leaves only this lambda: the failure is recorded, yet the test body runs on.
        services.reportError = [](const QString& text) { QFAIL(qPrintable(text)); };
        Program program(setup, services);
        TFormStormCalc& window = program.window();
        QVERIFY(!program.startupFailed());
        QVERIFY(window.folders().installed);
        QCOMPARE(window.folders().dataFolder, QStringLiteral("/usr/share/pluvane/"));
        QVERIFY(QFile::exists("/usr/share/pluvane/res/北京.png"));
        QVERIFY(!QDir(bin + "res").exists()); // nothing made in the package manager's folder

        program.sideWindows().Menu_help1Click();
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().toLocalFile(), QStringLiteral("/usr/share/pluvane/软件说明书.pdf"));

        const QString userFile = home.filePath("data/pluvane/自定义暴雨强度公式.txt");
        QCOMPARE(window.folders().userFormulaFile, userFile);
        UserFormulaFile& formulas = window.userFormulaFile();
        formulas.lines().append(QStringLiteral("北京|北京|4369|2011|0.811||8|0.711||测试|自定义||"));
        // Nothing in the test makes data/pluvane, so the folder and the file both have to come
        // from the program.
        formulas.save();
        QVERIFY(QFile::exists(userFile));
        QVERIFY(!QFile::exists(bin + "自定义暴雨强度公式.txt"));

        // A calculation window opens on the installed catalogue.
        QWidget* tables = program.openCalculationWindow(calculationWindowOf<TFormIntensityTable>(),
                                                        program.windowCommandContext());
        QVERIFY(qobject_cast<TFormIntensityTable*>(tables));
        tables->close();
    }
};

QTEST_MAIN(TestInstalledProgram)
#include "tst_installedprogram.moc"
