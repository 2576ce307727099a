/*
 * Opens small encrypted fixture catalogues and checks both the outcome of opening and what the
 * queries of an opened database return. The tests of opening call openCatalogue themselves and
 * look at status, message and About values; the query tests get a fresh database from openGood, so
 * none depends on what another did. The expected ids, counts and texts repeat the fixture's
 * contents, so a changed fixture needs changed expectations here.
 */
#include "catalogue/catalogueopening.h"
#include "catalogue/formulaloading.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestCatalogueDatabase : public QObject {
    Q_OBJECT

    std::unique_ptr<CatalogueDatabase> openGood() {
        // Not const, because the database is moved out of it below.
        CatalogueOpening opening =
            openCatalogue(QStringLiteral(FIXTURE_GOOD), FIXTURE_PASSWORD, QStringLiteral("1.05"));
        // QVERIFY returns without a value and so cannot be used in a function that returns one;
        // qFatal ends the whole test program instead, before a caller could use an empty pointer.
        if (opening.status != CatalogueOpening::Status::Opened)
            qFatal("fixture catalogue did not open: %s", qPrintable(opening.message));
        return std::move(opening.database);
    }

private slots:
    void opensAndReadsTheAboutValues() {
        const CatalogueOpening opening =
            openCatalogue(QStringLiteral(FIXTURE_GOOD), FIXTURE_PASSWORD, QStringLiteral("1.05"));
        QCOMPARE(opening.status, CatalogueOpening::Status::Opened);
        // The count is handed over as text, hence the comparison with a string.
        QCOMPARE(opening.formulaCount, QStringLiteral("5"));
        QCOMPARE(opening.updateDate, QStringLiteral("2025/01/27"));
    }

    void failuresOfOpening_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<CatalogueOpening::Status>("status");
        QTest::newRow("wrong password")
            << QStringLiteral(FIXTURE_GOOD) << QByteArray("wrong") << CatalogueOpening::Status::OpenFailed;
        // The password is right here, so the file can be read and only the version comparison with
        // 1.05 turns it down.
        QTest::newRow("version 1.04") << QStringLiteral(FIXTURE_OLD) << QByteArray(FIXTURE_PASSWORD)
                                      << CatalogueOpening::Status::VersionMismatch;
        QTest::newRow("copy missing")
            << QStringLiteral("/nonexistent/tmp1.tmp") << QByteArray(FIXTURE_PASSWORD)
            << CatalogueOpening::Status::CopyMissing;
    }
    void failuresOfOpening() {
        QFETCH(QString, path);
        QFETCH(QByteArray, password);
        QFETCH(CatalogueOpening::Status, status);
        const CatalogueOpening opening = openCatalogue(path, password, QStringLiteral("1.05"));
        QCOMPARE(opening.status, status);
        // Whatever the reason, a failed opening hands out no database, so a caller may test the
        // pointer as well as the status.
        QVERIFY(!opening.database);
        if (status == CatalogueOpening::Status::OpenFailed)
            QCOMPARE(opening.message, QStringLiteral("file is encrypted or is not a database"));
    }

    void damagedFileFailsToOpen() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("tmp1.tmp"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 4096 bytes of the same letter are neither a plain database nor one encrypted with this
        // password. Only the presence of a message is checked for such a file, not its wording.
        file.write(QByteArray(4096, 'x'));
        file.close();
        const CatalogueOpening opening = openCatalogue(path, FIXTURE_PASSWORD, QStringLiteral("1.05"));
        QCOMPARE(opening.status, CatalogueOpening::Status::OpenFailed);
        QVERIFY(!opening.message.isEmpty());
    }

    void catalogueIsNotReadableWithoutThePassword() {
        QFile file(QStringLiteral(FIXTURE_GOOD));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // An unencrypted SQLite file starts with this text, and a stored city name would be found
        // in it as plain UTF-8.
        QVERIFY(!bytes.startsWith("SQLite format 3"));
        QVERIFY(!bytes.contains(QStringLiteral("北京").toUtf8()));
    }

    void cityFormulasComeInPriorOrderWithEveryField() {
        const auto db = openGood();
        const FormulaList formulas = db->cityFormulas(QStringLiteral("北京"), QStringLiteral("北京"));
        QCOMPARE(formulas.size(), size_t(2));
        QCOMPARE(formulas[0]->id, QStringLiteral("11"));
        const TFormulaObject& f = *formulas[1];
        QCOMPARE(f.id, QStringLiteral("12"));
        QCOMPARE(f.Formula_Type, 4369);
        QCOMPARE(f.a1, QStringLiteral("2011"));
        QCOMPARE(f.c, QStringLiteral("0.811"));
        // A field without a value arrives as an empty string, not as a zero.
        QCOMPARE(f.a1c, QString());
        QCOMPARE(f.b, QStringLiteral("8"));
        QCOMPARE(f.n, QStringLiteral("0.711"));
        QCOMPARE(f.A_Area, QStringLiteral("城区"));
        QCOMPARE(f.A_source, QStringLiteral("示例出处"));
        QCOMPARE(f.A_title, QStringLiteral("示例一"));
        const FormulaList suzhou = db->cityFormulas(QStringLiteral("江苏"), QStringLiteral("苏州"));
        QCOMPARE(suzhou.at(0)->A_title, QStringLiteral("2025年, 市区"));
        QCOMPARE(suzhou.at(0)->A_condition, QStringLiteral("T≤1440"));
    }

    void namesAreBoundNotSpliced() {
        const auto db = openGood();
        // Spliced into the statement, the quote would end the text and the added OR would match
        // rows. Bound, the whole string is just a name that no record has. The other two inputs
        // try a comment sign that cuts off the rest and double quotes.
        QVERIFY(db->cityFormulas(QStringLiteral("北京' OR '1'='1"), QStringLiteral("北京")).empty());
        QVERIFY(db->cityIdPairs(QStringLiteral("x' OR 1=1 --")).isEmpty());
        QVERIFY(!db->autoCity(QStringLiteral("江苏\" OR \"\"=\""), QStringLiteral("苏州")));
    }

    void provincesAndCities() {
        const auto db = openGood();
        // Nothing is passed beside the database, so the lists hold the catalogue's own names only.
        QCOMPARE(loadProvinceNames(*db, {}, {}),
                 (QStringList{QStringLiteral("北京"), QStringLiteral("江苏")}));
        QCOMPARE(loadCityNames(*db, QStringLiteral("北京"), {}, {}),
                 (QStringList{QStringLiteral("北京"), QStringLiteral("顺义")}));
    }

    void autoCityAndTable() {
        const auto db = openGood();
        const auto row = db->autoCity(QStringLiteral("江苏"), QStringLiteral("苏州"));
        QVERIFY(row);
        // This id is the key for the table: the row of 7 for P=2 and t=10 is read with it below.
        QCOMPARE(row->autocityid, 7);
        QCOMPARE(row->calc_type, CalcType::Table);
        // A city can have formulas, as this one does, and still no row here; the answer is then
        // empty.
        QVERIFY(!db->autoCity(QStringLiteral("北京"), QStringLiteral("北京")));
        const auto value = db->subStorm(7, 2, 10);
        QVERIFY(value);
        QCOMPARE(value->type, 32);
        QCOMPARE(value->storm, 1.5);
        // The table is asked for exact keys: P=3 is not stored, and no value is worked out from
        // its neighbours.
        QVERIFY(!db->subStorm(7, 3, 10));
    }

    // The fixture has no column validity and no table stormpattern, like catalogues built before them.
    void catalogueWithoutRangesOrPeakRatios() {
        const auto db = openGood();
        const FormulaList formulas = db->cityFormulas(QStringLiteral("江苏"), QStringLiteral("苏州"));
        QCOMPARE(formulas.at(0)->A_validity, QString());
        // The absent table gives an empty answer and the absent column an empty string; neither
        // makes the query fail.
        QVERIFY(!db->stormPattern(QStringLiteral("江苏"), QStringLiteral("苏州"), 180));
    }
};

QTEST_GUILESS_MAIN(TestCatalogueDatabase)
#include "tst_cataloguedatabase.moc"
