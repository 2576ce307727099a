/*
 * Exercises the manual, join page, vendor link and about box commands without opening a browser:
 * init() gives HelpCommands a lambda that appends each URL to m_opened, and the tests compare that
 * list. The commands look in one temporary folder, which cleanup() empties so that a manual made
 * by one test is not found by the next. The about box blocks its caller, so its tests queue a
 * timer first, read the labels from inside the dialog's event loop and close it there.
 */
#include "buildsettings.h"
#include "ui/side/helpcommands.h"
#include "ui/side/tformabout.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {
void touch(const QString& path) {
    QFile file(path);
    // QVERIFY returns only from touch(): a failed open marks the test as failed, but the calling
    // test still runs on.
    QVERIFY(file.open(QIODevice::WriteOnly));
}
} // namespace

class TestHelpCommands : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_opened.clear();
        m_commands = std::make_unique<HelpCommands>(nullptr, m_dir.path() + '/',
                                                    [this](const QUrl& url) { m_opened << url; });
    }
    void cleanup() {
        m_commands.reset();
        // removeRecursively() deletes the folder itself as well as its contents, so it is made
        // again at the same path; otherwise the next touch() could not open its file.
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
    }

    void opensOneOfTwoManuals() {
        touch(m_dir.filePath(QStringLiteral("软件说明书.pdf")));
        touch(m_dir.filePath(QStringLiteral("软件说明书2.pdf")));
        // Two manuals match the folder, yet one click must open exactly one, the name without the
        // 2.
        QVERIFY(m_commands->Menu_help1Click());
        QCOMPARE(m_opened,
                 QList<QUrl>{QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("软件说明书.pdf")))});
    }

    void manualInASubFolderIsNotFound() {
        QDir(m_dir.path()).mkdir(QStringLiteral("doc"));
        touch(m_dir.filePath(QStringLiteral("doc/软件说明书.pdf")));
        touch(m_dir.filePath(QStringLiteral("说明书.pdf")));
        // Neither file may count: one has the right name but lies in doc/, the other lies in the
        // folder itself under a shorter name.
        QVERIFY(!m_commands->Menu_help1Click());
        QVERIFY(m_opened.isEmpty());
    }

    void joinPageOpensTheBuildsAddress() {
        m_commands->Menu_AddQQClick();
        QCOMPARE(m_opened, QList<QUrl>{QUrl(QString::fromUtf8(BuildSettings::GroupJoinAddress))});
    }

    void aboutShowsTheCataloguesValues() {
        TFormAbout* box = m_commands->aboutBox();
        QString version, count, date;
        bool onTop = false;
        // Must be queued before ShowAboutBox(), which returns only when the box closes; it runs on
        // the first turn of the box's event loop. The texts are copied out and compared later,
        // because a failed check in here leaves only the lambda, before the click that closes the
        // box.
        QTimer::singleShot(0, [&] {
            version = box->findChild<QLabel*>(QStringLiteral("Label_Version"))->text();
            count = box->findChild<QLabel*>(QStringLiteral("Label_FormulaNum"))->text();
            date = box->findChild<QLabel*>(QStringLiteral("Label_LastUpdateDate"))->text();
            onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            QCOMPARE(box->size(), QSize(249, 156));
            QTest::mouseClick(box->findChild<QWidget*>(QStringLiteral("ButtonOK")), Qt::LeftButton);
        });
        QTimer::singleShot(3000, box, &QDialog::reject); // fails below instead of hanging
        m_commands->ShowAboutBox(QStringLiteral("1.05"), QStringLiteral("213"), QStringLiteral("2026/12/01"));
        QCOMPARE(version, QStringLiteral("版本：Ver1.05"));
        QCOMPARE(count, QStringLiteral("公式总数：213"));
        QCOMPARE(date, QStringLiteral("最后更新：2026/12/01"));
        QVERIFY(onTop);
        // Accepted proves that the click on ButtonOK closed the box; the fallback timer would have
        // left Rejected.
        QCOMPARE(box->result(), int(QDialog::Accepted));
    }

    // The coverage stands under the values, and the box grows to hold it.
    void aboutListsTheCoverage() {
        TFormAbout* box = m_commands->aboutBox();
        const QString coverage =
            QStringLiteral("内置数据库收有 2 个省份、3 个城市的公式：\n广东：广州、深圳\n广西：南宁\n");
        QString shown;
        bool visible = false;
        QSize size;
        QTimer::singleShot(0, [&] {
            auto* label = box->findChild<QLabel*>(QStringLiteral("Label_Coverage"));
            shown = label->text();
            visible = label->isVisible();
            size = box->size();
            QVERIFY(label->geometry().bottom() < box->findChild<QWidget*>(QStringLiteral("ButtonOK"))->y());
            box->accept();
        });
        QTimer::singleShot(3000, box, &QDialog::reject);
        m_commands->ShowAboutBox(QStringLiteral("1.05"), QStringLiteral("213"), QStringLiteral("2026/12/01"),
                                 coverage);
        // The text is passed with a final line break, and the label must show it without one.
        QCOMPARE(shown, coverage.trimmed());
        QVERIFY(visible);
        QCOMPARE(size.width(), 249);
        // The coverage has three lines; at no less than 12 pixels each, the box must exceed 156 +
        // 36 = 192, where 156 is its height without coverage.
        QVERIFY(size.height() > 156 + 3 * 12);
    }

    void aboutLinkOpensTheVendorsAddress() {
        TFormAbout* box = m_commands->aboutBox();
        const QString address = QString::fromUtf8(BuildSettings::VendorWebAddress);
        QVERIFY(box->findChild<QLabel*>(QStringLiteral("LinkLabel1"))->text().contains(address));
        // The link's handler is called directly, so no point inside the label's rich text has to
        // be hit.
        box->LinkLabel1LinkClick(address);
        QCOMPARE(m_opened, QList<QUrl>{QUrl(address)});
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<HelpCommands> m_commands;
    QList<QUrl> m_opened;
};

QTEST_MAIN(TestHelpCommands)
#include "tst_helpcommands.moc"
