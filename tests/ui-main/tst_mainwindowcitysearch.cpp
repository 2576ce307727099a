// The search box of the main window: completions by any part of "省 市", a choice selecting the province and
// the city as their clicks do, and the hint for a city no list holds. Driven by keys like a user.
#include "ui/main/citysearch.h"
#include "ui/text/fontsetup.h"
#include "windowfixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

class TestMainWindowCitySearch : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        registerFontSubstitutions();
        m_catalogueHome = std::make_unique<WindowWorld>();
        m_catalogue = m_catalogueHome->buildCatalogue(fixtureCatalogue());
        QVERIFY(!m_catalogue.isEmpty());
    }

    void init() {
        m_world = std::make_unique<WindowWorld>();
        m_world->writeUserFormulaFile(
            {QStringLiteral("0|900"), QStringLiteral("50001|广西|南宁|4369|1800|0.8||7|0.7")});
        m_window = m_world->createWindow(m_catalogue);
        QVERIFY(!m_window->startupFailed());
        m_window->show();
        // The saved state is restored at the first idle moment; the search starts after it.
        QTRY_COMPARE(m_window->windowTitle(), QStringLiteral("Pluvane(Ver1.05)"));
        m_search = m_window->citySearch();
        QVERIFY(m_search);
        m_search->setFocus();
    }
    void cleanup() {
        m_window.reset();
        m_world.reset();
    }
    void cleanupTestCase() { m_catalogueHome.reset(); }

    // In the menu bar's corner, clear of the menus; the client area keeps its size.
    void sitsBesideTheMenus() {
        QMenuBar* bar = m_window->menuBar();
        QCOMPARE(m_search->parentWidget(), bar);
        QVERIFY2(bar->rect().contains(m_search->geometry()), qPrintable(QStringLiteral("%1 %2 %3 %4 in %5 %6")
                                                                            .arg(m_search->x())
                                                                            .arg(m_search->y())
                                                                            .arg(m_search->width())
                                                                            .arg(m_search->height())
                                                                            .arg(bar->width())
                                                                            .arg(bar->height())));
        QVERIFY(bar->actionGeometry(m_window->helpMenu()->menuAction()).right() < m_search->x());
        QCOMPARE(m_window->centralWidget()->size(), QSize(459, 591));
    }

    void completionsContainTheText_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("completions");
        QTest::newRow("city, part of it") << "苏" << QStringList{"江苏 苏州"};
        QTest::newRow("province: all its cities") << "广东" << QStringList{"广东 广州", "广东 深圳"};
        QTest::newRow("province and city") << "北京 北" << QStringList{"北京 北京"};
        QTest::newRow("a city of the user's file") << "南宁" << QStringList{"广西 南宁"};
        QTest::newRow("middle of a name") << "州" << QStringList{"广东 广州", "江苏 苏州"};
    }
    void completionsContainTheText() {
        QFETCH(QString, typed);
        QFETCH(QStringList, completions);
        typeText(typed);
        QCOMPARE(shownCompletions(), completions);
        QTRY_VERIFY(m_search->cityCompleter()->popup()->isVisible());
        QVERIFY(!m_search->hint()->isVisible());
    }

    void chosenCitySelectsProvinceAndCity_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("downs"); // 0: Enter on the box itself
        QTest::addColumn<QString>("province");
        QTest::addColumn<QString>("city");
        QTest::newRow("Enter takes the first") << "州" << 0 << "广东"
                                               << "广州";
        QTest::newRow("Down, Down, Enter") << "州" << 2 << "江苏"
                                           << "苏州";
        QTest::newRow("the only one") << "深" << 1 << "广东"
                                      << "深圳";
    }
    void chosenCitySelectsProvinceAndCity() {
        QFETCH(QString, typed);
        QFETCH(int, downs);
        QFETCH(QString, province);
        QFETCH(QString, city);
        typeText(typed);
        QAbstractItemView* popup = m_search->cityCompleter()->popup();
        QTRY_VERIFY(popup->isVisible());
        QWidget* keys = downs > 0 ? static_cast<QWidget*>(popup) : m_search;
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(keys, Qt::Key_Down);
        QTest::keyClick(keys, Qt::Key_Return);
        QCOMPARE(selected("ListBoxProvince"), province);
        QCOMPARE(selected("ListBoxCity"), city);
        QCOMPARE(m_search->text(), CitySearch::entryText({province, city}));
        QCOMPARE(m_search->selectedText(), m_search->text()); // the next search types over it
        QVERIFY(!popup->isVisible());
        // The clicks ran: the city's formulas are in the chooser and the report is this city's.
        QCOMPARE(m_window->currentInput().City, city);
        QVERIFY(!memoLines(*m_window).isEmpty());
    }

    void pastedTextIsSearched() {
        QApplication::clipboard()->setText(QStringLiteral("苏州"));
        QTest::keyClick(m_search, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(shownCompletions(), QStringList{"江苏 苏州"});
        QTRY_VERIFY(m_search->cityCompleter()->popup()->isVisible());
        QTest::keyClick(m_search, Qt::Key_Return);
        QCOMPARE(selected("ListBoxCity"), QStringLiteral("苏州"));
        QVERIFY(m_window->findChild<QComboBox*>(QStringLiteral("ComboBoxRepeatYear"))->isVisible());
    }

    // A city no list holds: the hint names the two commands that bring one in, and nothing is selected.
    void missingCityGetsTheHint() {
        const QString before = selected("ListBoxCity");
        typeText(QStringLiteral("拉萨"));
        QLabel* hint = m_search->hint();
        QVERIFY(hint->isVisible());
        QCOMPARE(hint->text(), CitySearch::missingCityHint(QStringLiteral("拉萨")));
        QVERIFY(hint->text().startsWith(QStringLiteral("没有找到“拉萨”")));
        QVERIFY(!m_search->cityCompleter()->popup()->isVisible());
        // The commands it names are the menus' own.
        QVERIFY(hint->text().contains(QStringLiteral("“编辑”菜单的“添加新公式”")));
        QVERIFY(m_window->findChild<QAction*>(QStringLiteral("Menu_AddNew"))->text() ==
                QStringLiteral("添加新公式"));
        QVERIFY(hint->text().contains(QStringLiteral("“公式拟合与校核”")));
        // Inside the window's width, under the box.
        const QRect window(m_window->mapToGlobal(QPoint(0, 0)), m_window->size());
        QVERIFY(hint->x() >= window.left() && hint->geometry().right() <= window.right() + 1);
        QVERIFY(hint->y() >= m_search->mapToGlobal(QPoint(0, m_search->height())).y());

        QTest::keyClick(m_search, Qt::Key_Return);
        QCOMPARE(selected("ListBoxCity"), before);
        QVERIFY(hint->isVisible());

        // Back to a known name: the hint goes, the completions come.
        m_search->selectAll();
        typeText(QStringLiteral("南"));
        QVERIFY(!hint->isVisible());
        QCOMPARE(shownCompletions(), QStringList{"广西 南宁"});
        QTest::keyClick(m_search, Qt::Key_Escape);
        m_search->clear();
        QVERIFY(!hint->isVisible());
    }

    // The names are read again after the lists change: a deleted city is no longer offered, nor shown.
    void namesFollowTheLists() {
        typeText(QStringLiteral("南宁"));
        QCOMPARE(shownCompletions(), QStringList{"广西 南宁"});
        QTest::keyClick(m_search, Qt::Key_Return);
        QCOMPARE(selected("ListBoxCity"), QStringLiteral("南宁"));
        QVERIFY(m_window->OpenCatalogue()); // as after a save: the city is still listed, and stays shown
        QCOMPARE(m_search->text(), QStringLiteral("广西 南宁"));
        m_window->selectCity(QStringLiteral("广西"), QStringLiteral("南宁"));
        QTimer::singleShot(0, this, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->button(QMessageBox::Ok)->click();
        });
        m_window->Menu_DelCurrentFormulaClick();
        QCOMPARE(m_search->text(), QString()); // the city chosen is gone
        m_search->setFocus();
        typeText(QStringLiteral("南宁"));
        QVERIFY(shownCompletions().isEmpty());
        QVERIFY(m_search->hint()->isVisible());
    }

private:
    // Each character as a key with its text, as an input method's commit arrives in the box.
    void typeText(const QString& text) {
        for (const QChar character : text)
            QTest::sendKeyEvent(QTest::Click, m_search, Qt::Key_unknown, QString(character), Qt::NoModifier);
    }
    QString selected(const char* name) const {
        const auto* list = m_window->findChild<QListWidget*>(QString::fromLatin1(name));
        const QListWidgetItem* item = list ? list->currentItem() : nullptr;
        return item ? item->text() : QString();
    }
    QStringList shownCompletions() const {
        QStringList shown;
        const QAbstractItemModel* model = m_search->cityCompleter()->completionModel();
        for (int row = 0; row < model->rowCount(); ++row)
            shown << model->index(row, 0).data().toString();
        return shown;
    }

    std::unique_ptr<WindowWorld> m_catalogueHome;
    QString m_catalogue;
    std::unique_ptr<WindowWorld> m_world;
    std::unique_ptr<TFormStormCalc> m_window;
    CitySearch* m_search = nullptr;
};

QTEST_MAIN(TestMainWindowCitySearch)
#include "tst_mainwindowcitysearch.moc"
