/*
 * Checks how readAreaMapContent() joins three CSV files into provinces with a map code and legend
 * entries: the formulas with their city names, the map code of each province, and the places with
 * a text to match, a label and a position. The first test reads the source tree's real data and so
 * guards that data; the other two write small files to a temporary folder to pin down the matching
 * rules.
 */
#include "areamapcontent.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// An absolute path set at build time, so the test finds the data from whatever folder it is run
// in.
const QString Source = QStringLiteral(PLUVANE_SOURCE_DIR);

// The QFile is closed when the function returns, so the text is on disk before the caller passes
// the path on.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& text) {
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    return path;
}
} // namespace

class TestAreaMapContent : public QObject {
    Q_OBJECT

private slots:
    // The build draws one picture per catalogue province; each needs an outline map to be more than a legend.
    void everyCatalogueProvinceHasAnOutlineMap() {
        // A province added to storm.csv without a code in provinces.csv, or without its picture,
        // fails here.
        const QList<ProvinceContent> provinces =
            readAreaMapContent(Source + "/data/catalogue/storm.csv", Source + "/res/areamaps/provinces.csv",
                               Source + "/res/areamaps/places.csv");
        // Without this, an unreadable file giving an empty list would pass, as the loop would
        // check nothing.
        QVERIFY(!provinces.isEmpty());
        for (const ProvinceContent& content : provinces) {
            QVERIFY2(!content.mapCode.isEmpty(), qPrintable(content.province));
            // The code doubles as the file name: CN.GD needs CN.GD.png.
            QVERIFY2(QFile::exists(Source + "/res/areamaps/basemaps/" + content.mapCode + ".png"),
                     qPrintable(content.mapCode));
        }
    }

    void citiesGroupByTheLongestMatchingPlace() {
        QTemporaryDir dir;
        // Rows 1 and 2 match just the place 广州. Row 3 matches both places and has to go to the
        // longer one. Row 4 matches none and keeps its city name as the label.
        const QString storm = writeFile(dir, "storm.csv",
                                        "id,province,city,area\n"
                                        "1,广东,\"广州（中心城区 短历时）\",\"中心城区,一区\"\n"
                                        "2,广东,广州（中心城区 长历时）,\"中心城区,一区\"\n"
                                        "3,广东,广州（黄埔区 总公式）,黄埔区\n"
                                        "4,广东,韶关,\n");
        const QString provinces = writeFile(dir, "provinces.csv", "province,dcw\n广东,CN.GD\n");
        // The comment line before the header must be skipped. The second match text leaves its
        // bracket open, so it fits whatever follows 黄埔区.
        const QString places = writeFile(dir, "places.csv",
                                         "# comment\nprovince,match,label,longitude,latitude\n"
                                         "广东,广州,广州,113.2,23.1\n"
                                         "广东,广州（黄埔区,广州·黄埔区,113.5,23.1\n");
        const QList<ProvinceContent> content = readAreaMapContent(storm, provinces, places);
        QCOMPARE(content.size(), 1);
        QCOMPARE(content[0].mapCode, QStringLiteral("CN.GD"));
        const QList<LegendEntry>& entries = content[0].entries;
        QCOMPARE(entries.size(), 3);
        QCOMPARE(entries[0].label, QStringLiteral("广州"));
        QCOMPARE(entries[0].areas,
                 QStringList{QStringLiteral("中心城区,一区")}); // quoted comma kept, listed once
        QCOMPARE(entries[1].label, QStringLiteral("广州·黄埔区"));
        // Longitude is x and latitude is y.
        QCOMPARE(entries[1].lonLat, QPointF(113.5, 23.1));
        QCOMPARE(entries[2].label, QStringLiteral("韶关"));
        // No place row gives 韶关 a position, so there is nowhere to put a mark.
        QVERIFY(!entries[2].marked);
    }

    // A zone whose sources do not say where it lies keeps its own legend entry, without a mark.
    void placeWithoutPositionIsListedNotMarked() {
        QTemporaryDir dir;
        const QString storm = writeFile(dir, "storm.csv",
                                        "id,province,city,area\n"
                                        "1,北京,北京,\n"
                                        "2,北京,北京（I区）,\n");
        const QString provinces = writeFile(dir, "provinces.csv", "province,dcw\n北京,CN.BJ\n");
        // The I区 row has a label but no coordinates. It must still win over the shorter 北京, or the
        // zone would be merged into the city's entry.
        const QString places = writeFile(dir, "places.csv",
                                         "province,match,label,longitude,latitude\n"
                                         "北京,北京,北京,116.4,39.9\n"
                                         "北京,北京（I区,北京·I区,,\n");
        // value(0) returns an empty ProvinceContent for an empty list, so a failed read shows up
        // as a wrong count instead of an out-of-range access.
        const QList<LegendEntry> entries = readAreaMapContent(storm, provinces, places).value(0).entries;
        QCOMPARE(entries.size(), 2);
        QVERIFY(entries[0].marked);
        QCOMPARE(entries[1].label, QStringLiteral("北京·I区"));
        QVERIFY(!entries[1].marked);
        // An empty area field adds nothing, not an empty string.
        QVERIFY(entries[1].areas.isEmpty());
    }
};

// Runs on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestAreaMapContent)
#include "tst_areamapcontent.moc"
