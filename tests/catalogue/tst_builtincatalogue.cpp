#include "buildsettings.h"
#include "catalogue/cataloguekey.h"
#include "catalogue/catalogueopening.h"
#include "core/cataloguecopy.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {
// The raw key with its last hex digit changed: still well-formed, so SQLCipher takes it as a raw key.
QByteArray wrongRawKey() {
    QByteArray key = builtinCatalogueKey();
    char& last = key[key.size() - 2];
    last = last == '0' ? '1' : '0';
    return key;
}
} // namespace

// The catalogue the program ships: built from the text sources, embedded as ":/STORM", unpacked and opened.
class TestBuiltinCatalogue : public QObject {
    Q_OBJECT

private slots:
    void embeddedCatalogueUnpacksAndOpens() {
        CatalogueCopy copy(QStringLiteral(":/STORM"));
        QVERIFY(QFile(copy.path()).size() > 0);
        const CatalogueOpening opening =
            openCatalogue(copy.path(), builtinCatalogueKey(), QStringLiteral("1.05"));
        QCOMPARE(opening.status, CatalogueOpening::Status::Opened);
        QVERIFY(opening.formulaCount.toInt() > 0);
        QVERIFY(!opening.updateDate.isEmpty());
        QVERIFY(!opening.database->provinces().isEmpty());
    }

    // SQLCipher takes exactly this form as the key itself and skips its 64000-iteration derivation.
    void programKeyIsRaw256BitKey() {
        const QRegularExpression rawKey(QStringLiteral("^x'[0-9a-f]{64}'$"));
        QVERIFY(rawKey.match(QString::fromLatin1(builtinCatalogueKey())).hasMatch());
    }

    void keys_data() {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<bool>("opens");
        QTest::newRow("raw key") << builtinCatalogueKey() << true;
        // The raw key is SQLCipher's own derivation of the build's password: the password opens it as well.
        QTest::newRow("build password") << QByteArray(BuildSettings::CataloguePassword) << true;
        QTest::newRow("wrong raw key") << wrongRawKey() << false;
        QTest::newRow("wrong password") << QByteArray("not the password") << false;
    }

    // A wrong key is not noticed when the key is set; the first statement fails with the database's message.
    void keys() {
        QFETCH(QByteArray, key);
        QFETCH(bool, opens);
        CatalogueCopy copy(QStringLiteral(":/STORM"));
        const CatalogueOpening opening = openCatalogue(copy.path(), key, QStringLiteral("1.05"));
        if (opens) {
            QCOMPARE(opening.status, CatalogueOpening::Status::Opened);
            QVERIFY(opening.formulaCount.toInt() > 0);
            return;
        }
        QCOMPARE(opening.status, CatalogueOpening::Status::OpenFailed);
        QCOMPARE(opening.message, QStringLiteral("file is encrypted or is not a database"));
        QVERIFY(!opening.database);
    }
};

QTEST_GUILESS_MAIN(TestBuiltinCatalogue)
#include "tst_builtincatalogue.moc"
