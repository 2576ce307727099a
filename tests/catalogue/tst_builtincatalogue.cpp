#include "buildsettings.h"
#include "cataloguecopy.h"
#include "catalogueopening.h"

#include <QFile>
#include <QTest>

// The catalogue the program ships: built from the text sources, embedded as ":/STORM", unpacked and opened.
class TestBuiltinCatalogue : public QObject {
    Q_OBJECT

private slots:
    void embeddedCatalogueUnpacksAndOpens() {
        CatalogueCopy copy(QStringLiteral(":/STORM"));
        QVERIFY(QFile(copy.path()).size() > 0);
        const CatalogueOpening opening =
            openCatalogue(copy.path(), BuildSettings::CataloguePassword, QStringLiteral("1.05"));
        QCOMPARE(opening.status, CatalogueOpening::Status::Opened);
        QVERIFY(opening.formulaCount.toInt() > 0);
        QVERIFY(!opening.updateDate.isEmpty());
        QVERIFY(!opening.database->provinces().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestBuiltinCatalogue)
#include "tst_builtincatalogue.moc"
