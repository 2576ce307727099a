// What each program loads: what it needs for the job and nothing more, so that a start-up saving cannot
// be lost unnoticed. A library on neither list fails too: whoever adds one decides where it belongs.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <csignal>

namespace {
// A library that must not be loaded, named by the start of its file name, and why.
struct Forbidden {
    const char* prefix;
    const char* why;
};

// "libQt6Gui.so.6.4.2" -> "libQt6Gui", "/…/pluvane-fitsolver.so" -> "pluvane-fitsolver".
QString stemOf(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    const qsizetype so = name.indexOf(QStringLiteral(".so"));
    return so < 0 ? name : name.left(so);
}

// The program's own folders and no session: nothing of the user's or the desktop's is read.
QProcessEnvironment isolatedEnvironment(const QTemporaryDir& root) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), root.filePath(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), root.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), root.filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("TMPDIR"), root.filePath(QStringLiteral("tmp")));
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    for (const char* folder : {"home", "config", "data", "cache", "tmp"})
        QDir().mkpath(root.filePath(QString::fromLatin1(folder)));
    return environment;
}

// Every library a run to its end loads, those opened with dlopen included: the dynamic loader's own account
// (LD_DEBUG=files) of each link map it makes. Empty when the run failed.
QStringList loadedByRun(const QString& program, const QStringList& arguments,
                        QProcessEnvironment environment) {
    environment.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        qWarning("%s", process.readAllStandardError().constData());
        return {};
    }
    static const QRegularExpression linkMap(QStringLiteral("file=(\\S+) \\[\\d+\\];\\s+generating link map"));
    QStringList loaded;
    const QString account = QString::fromLocal8Bit(process.readAllStandardError());
    for (auto match = linkMap.globalMatch(account); match.hasNext();)
        loaded << stemOf(match.next().captured(1));
    loaded.removeDuplicates();
    return loaded;
}

// The libraries mapped into a running process.
QStringList mappedInto(qint64 pid) {
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    QStringList mapped;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const qsizetype path = line.indexOf('/');
        if (path >= 0 && line.indexOf(".so", path) >= 0)
            mapped << stemOf(QString::fromLocal8Bit(line.mid(path)));
    }
    mapped.removeDuplicates();
    return mapped;
}

// What is wrong with `loaded`, one line per library; empty when nothing is.
QString misfits(const QStringList& loaded, const QStringList& allowed, const QList<Forbidden>& forbidden) {
    QStringList lines;
    for (const QString& library : loaded) {
        bool refused = false;
        for (const Forbidden& rule : forbidden) {
            if (library.startsWith(QString::fromLatin1(rule.prefix))) {
                lines << library + QStringLiteral(": ") + QString::fromUtf8(rule.why);
                refused = true;
            }
        }
        if (!refused && !allowed.contains(library))
            lines << library + QStringLiteral(": not on the list of what it may load");
    }
    return lines.join(u'\n');
}

// Library names separated by spaces.
QStringList names(const char* list) {
    return QString::fromLatin1(list).split(u' ', Qt::SkipEmptyParts);
}

// Both programs: Qt Core, the catalogue (SQLCipher, with OpenSSL's libcrypto), ICU and the C++ runtime; and a
// sanitized build's runtimes.
QStringList coreLibraries() {
    QStringList libraries =
        names("ld-linux-x86-64 libc libm libdl libpthread libgcc_s libstdc++ libgomp libQt6Core "
              "libglib-2.0 libpcre2-8 libpcre2-16 libz libzstd libb2 libdouble-conversion "
              "libicuuc libicui18n libicudata libsqlcipher libcrypto");
#ifdef PLUVANE_SANITIZED
    libraries += names("libasan libubsan liblsan libtsan");
#endif
    return libraries;
}

QList<Forbidden> moduleLibraries() {
    return {
        {"libgsl", "GSL is loaded with the fitting solver module, when a table is fitted"},
        {"pluvane-fitsolver", "the fitting solver module is loaded when a table is fitted"},
        {"liborcus", "liborcus is loaded with the spreadsheet module, when an .xlsx or .ods table is read"},
        {"libixion", "liborcus's formula engine comes with the spreadsheet module"},
        {"pluvane-spreadsheet", "the spreadsheet module is loaded when an .xlsx or .ods table is read"},
        {"pluvane-reportpdf", "the PDF module is loaded when pluvane-calc is asked for a PDF (--pdf)"},
    };
}
} // namespace

class TestLoadedLibraries : public QObject {
    Q_OBJECT

private slots:
    // A report is text from the catalogue: no GUI, no network, no workbook, none of the fit's modules.
    void calculatorReportLoadsNoWindowLibrary() {
        QTemporaryDir root;
        const QStringList loaded =
            loadedByRun(QStringLiteral(PLUVANE_CALC),
                        {"report", "--province", "北京", "--city", "北京", "--P", "2", "--t", "10"},
                        isolatedEnvironment(root));
        QVERIFY(loaded.contains(QStringLiteral("libQt6Core"))); // the loader's account was read
        QList<Forbidden> forbidden{
            {"libQt6Gui", "the report's padding sums built-in font advances: no font is opened"},
            {"libQt6Widgets", "pluvane-calc has no window"},
            {"libQt6Charts", "the curves are drawn only in the windows"},
            {"libQt6Network", "only the update check and the share go online, and only in the window"},
            {"libxlsxwriter", "only the windows' export writes workbooks (sheetxlsx.cpp)"},
        };
        forbidden += moduleLibraries();
        const QString wrong = misfits(loaded, coreLibraries(), forbidden);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    // The account above holds what dlopen loads: a fit loads the solver module and GSL with it.
    void loaderAccountHoldsModulesLoadedOnDemand() {
        QTemporaryDir root;
        const QString table = root.filePath(QStringLiteral("表.csv"));
        QFile file(table);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QString text = QStringLiteral("P,5,10,20,40,80,120\n");
        for (double P : {2.0, 5.0, 10.0, 50.0}) {
            text += QString::number(P);
            for (double t : {5.0, 10.0, 20.0, 40.0, 80.0, 120.0})
                text +=
                    u',' + QString::number(2000 * (1 + 0.6 * std::log10(P)) / std::pow(t + 10, 0.7), 'g', 17);
            text += u'\n';
        }
        file.write(text.toUtf8());
        file.close();
        const QStringList loaded =
            loadedByRun(QStringLiteral(PLUVANE_CALC), {"fit", "--table", table, "--unit", "q"},
                        isolatedEnvironment(root));
        QVERIFY2(loaded.contains(QStringLiteral("pluvane-fitsolver")), qPrintable(loaded.join(u' ')));
        QVERIFY(loaded.contains(QStringLiteral("libgsl")));
    }

    // --pdf loads the PDF module, and Qt GUI with it, before the application object, which it makes: a
    // QGuiApplication on the offscreen platform. The PDF is written.
    void calculatorPdfLoadsThePdfModule() {
        QTemporaryDir root;
        const QString pdf = root.filePath(QStringLiteral("计算书.pdf"));
        QProcessEnvironment environment = isolatedEnvironment(root);
        environment.remove(QStringLiteral("QT_QPA_PLATFORM")); // the module chooses offscreen itself
        environment.remove(QStringLiteral("DISPLAY"));
        const QStringList loaded = loadedByRun(
            QStringLiteral(PLUVANE_CALC),
            {"report", "--province", "北京", "--city", "北京", "--P", "2", "--t", "10", "--pdf", pdf},
            environment);
        QVERIFY2(loaded.contains(QStringLiteral("pluvane-reportpdf")), qPrintable(loaded.join(u' ')));
        QVERIFY(loaded.contains(QStringLiteral("libQt6Gui")));
        QVERIFY(loaded.contains(QStringLiteral("libqoffscreen")));
        QVERIFY(!loaded.contains(QStringLiteral("libQt6Widgets")));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.read(5), QByteArray("%PDF-"));
    }

    // The main window at start, its first idle moment past: its windows' libraries are linked, so they are
    // loaded; the fit's modules are not.
    void programStartLoadsOnlyItsList() {
        QTemporaryDir root;
        QProcess program;
        program.setProcessEnvironment(isolatedEnvironment(root));
        program.start(QStringLiteral(PLUVANE_PROGRAM), QStringList());
        QVERIFY(program.waitForStarted());
        const QDir temp(root.filePath(QStringLiteral("tmp")));
        const QStringList copies{QStringLiteral("tmp*.tmp")}; // the catalogue's copy: start-up is under way
        QTRY_VERIFY_WITH_TIMEOUT(!temp.entryList(copies, QDir::Files).isEmpty(), 20000);
        QTest::qWait(3000); // past the first idle moment, when the saved state has been restored
        const QStringList mapped = mappedInto(program.processId());
        QVERIFY(::kill(static_cast<pid_t>(program.processId()), SIGTERM) == 0);
        QVERIFY(program.waitForFinished(20000));
        QVERIFY(mapped.contains(QStringLiteral("libQt6Widgets"))); // the maps were read

        QStringList allowed = coreLibraries();
        // Qt GUI and Widgets on the offscreen platform, with what they draw text and images with; options.ini
        allowed += names(
            "libQt6Gui libQt6Widgets libQt6DBus libQt6Svg libqoffscreen libqgif libqico libqjpeg libqsvg "
            "libEGL libGLX libGLdispatch libOpenGL libX11 libXau libXdmcp libxcb libxkbcommon "
            "libfontconfig libfreetype libharfbuzz libgraphite2 libexpat libpng16 libjpeg "
            "libbrotlicommon libbrotlidec libmd4c libdbus-1 libsystemd libcap libgcrypt libgpg-error "
            "liblz4 liblzma libbsd libmd libsimpleini");
        // The calculation windows, linked in: the curves, the workbooks.
        allowed += names("libQt6Charts libQt6OpenGL libQt6OpenGLWidgets libxlsxwriter libminizip");
        // The update check and the share, linked in: HTTP (with Kerberos and the proxy settings), the
        // packages and their signatures.
        allowed +=
            names("libQt6Network libgssapi_krb5 libkrb5 libk5crypto libkrb5support libcom_err libkeyutils "
                  "libresolv libproxy libzip libbz2 libsodium");
        const QString wrong = misfits(mapped, allowed, moduleLibraries());
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
};

QTEST_GUILESS_MAIN(TestLoadedLibraries)
#include "tst_loadedlibraries.moc"
