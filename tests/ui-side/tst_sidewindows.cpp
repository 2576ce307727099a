/*
 * Builds a small main window with menus, a formula panel and one help button, hands them to
 * SideWindows through a SideWindowsContext, and works the commands by triggering menu actions.
 * URLs go to m_opened instead of a browser. Several commands open modal windows that block the
 * trigger, so those tests call whenModal() first; it inspects the window and rejects it. Tests
 * address actions by their index in a menu, so they depend on the order that
 * commandsStandInTheirMenus checks.
 */
#include "buildsettings.h"
#include "ui/side/areawindowkeeper.h"
#include "ui/side/formulapictureexport.h"
#include "ui/side/helpcommands.h"
#include "ui/side/sidewindows.h"
#include "ui/side/tformabout.h"
#include "ui/side/tformmyhint.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {
// Turns a menu into a list of object names with "-" for each separator, so that order and grouping
// can be compared in one step.
QStringList actionNames(const QMenu* menu) {
    QStringList names;
    for (const QAction* action : menu->actions())
        names << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
    return names;
}

// Runs check on the modal window once it is up, then closes it.
template <typename Window> void whenModal(std::function<void(Window*)> check) {
    // check is captured by value, as the timer fires after whenModal() has returned. What check
    // itself refers to are the test's locals, which stay alive because the triggering call blocks
    // until the reject below.
    QTimer::singleShot(0, [check] {
        auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
        // The cast gives null both when no modal window is up and when one of another type is;
        // either way the check is queued again for a later turn of the event loop.
        if (!window)
            return whenModal<Window>(check);
        check(window);
        window->reject();
    });
}
} // namespace

// The side windows wired into a stand-in of the main window, as the program wires them.
class TestSideWindows : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_opened.clear();
        m_main = std::make_unique<QMainWindow>();
        m_main->resize(459, 591);
        auto* central = new QWidget(m_main.get());
        m_main->setCentralWidget(central);
        m_panel = new QLabel(QStringLiteral("q=2001(1+0.811lgP)/(t+8)^0.711"), central);
        m_panel->setObjectName(QStringLiteral("PanelFormula"));
        m_panel->setGeometry(10, 10, 228, 42);
        auto* button = new QPushButton(QStringLiteral("综合径流系数ψ："), central);
        // Tag 5 in helpPictureTakesTheButtonsCaption relies on this name and caption.
        button->setObjectName(QStringLiteral("SpeedButton5"));
        m_edit = m_main->menuBar()->addMenu(QStringLiteral("编辑(&E)"));
        // An entry that is there beforehand, to show that the picture commands are placed ahead of
        // it and not after it.
        m_edit->addAction(QStringLiteral("添加新公式"))->setObjectName(QStringLiteral("menu_add"));
        m_help = m_main->menuBar()->addMenu(QStringLiteral("帮助(&H)"));
        m_popup = new QMenu(m_main.get());
        m_showArea = new QAction(QStringLiteral("显示适用范围图示"), m_main.get());
        m_showArea->setCheckable(true);
        m_showArea->setChecked(true);
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));

        // SideWindows gets plain pointers to widgets owned by the main window, and callbacks for
        // values that can change, such as the selected province.
        SideWindowsContext context;
        context.mainWindow = m_main.get();
        context.panelFormula = m_panel;
        context.editMenu = m_edit;
        context.helpMenu = m_help;
        context.formulaPopupMenu = m_popup;
        context.showAreaDefine = m_showArea;
        context.dataFolder = m_dir.path() + '/';
        context.pictureNameParts = [] { return QStringList{"北京", "北京", "公式一 自定义"}; };
        context.selectedProvince = [] { return QStringLiteral("北京"); };
        context.aboutValues = [] { return QStringList{"1.05", "214", "2026/12/01"}; };
        m_side = std::make_unique<SideWindows>(
            context, [this](const QUrl& url) { m_opened << url; }, [](const QString&) {});
        // The file dialog has to be Qt's own: a native one is no QFileDialog widget on screen, and
        // its file name field could not be found by whenModal().
        m_side->pictureExport().setDialogOptions(QFileDialog::DontUseNativeDialog);
    }
    void cleanup() {
        // SideWindows goes first, since it was given pointers to the main window's children; the
        // other order would leave it with dangling ones.
        m_side.reset();
        m_main.reset();
    }

    void commandsStandInTheirMenus() {
        // The edit menu had an entry, so the three picture commands and a separator stand before
        // it; the popup was empty and ends with the separator.
        QCOMPARE(actionNames(m_edit), (QStringList{"BMP2", "mniJPG2", "mniPNG2", "-", "menu_add"}));
        QCOMPARE(actionNames(m_popup), (QStringList{"BMP1", "JPG1", "PNG1", "-"}));
        QCOMPARE(actionNames(m_help), (QStringList{"Menu_help1", "-", "Menu_AddQQ", "-", "Menu_About"}));
        QCOMPARE(m_edit->actions().at(1)->text(), QStringLiteral("保存公式图片(JPG格式)"));
        QCOMPARE(m_popup->actions().at(2)->property("Tag").toInt(), 3);
        // The place offered for an update command is the separator after the manual, at index 1.
        QCOMPARE(m_side->updateCommandPlace(), m_help->actions().at(1));
    }

    void pictureCommandProposesTheFormulasName() {
        QString proposed;
        whenModal<QFileDialog>([&](QFileDialog* dialog) {
            proposed = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        });
        // Index 2 is mniPNG2, hence the .png in the proposed name; the middle of the name is the
        // three pictureNameParts joined by hyphens. The dialog is rejected, so no picture is
        // saved.
        m_edit->actions().at(2)->trigger();
        QCOMPARE(proposed, QStringLiteral("暴雨强度公式(北京-北京-公式一 自定义).png"));
    }

    void helpMenuOpensManualAndGroupPage() {
        QFile manual(m_dir.filePath(QStringLiteral("软件说明书.pdf")));
        QVERIFY(manual.open(QIODevice::WriteOnly));
        manual.close();
        m_help->actions().at(0)->trigger();
        // Index 1 is a separator, so the group page is at index 2.
        m_help->actions().at(2)->trigger();
        QCOMPARE(m_opened, (QList<QUrl>{QUrl::fromLocalFile(manual.fileName()),
                                        QUrl(QString::fromUtf8(BuildSettings::GroupJoinAddress))}));
    }

    void aboutShowsTheMainWindowsValues() {
        QString count;
        whenModal<TFormAbout>([&](TFormAbout* box) {
            count = box->findChild<QLabel*>(QStringLiteral("Label_FormulaNum"))->text();
        });
        m_help->actions().at(4)->trigger();
        QCOMPARE(count, QStringLiteral("公式总数：214"));
    }

    void helpPictureTakesTheButtonsCaption() {
        QString caption;
        QSize size;
        whenModal<TFormMyHint>([&](TFormMyHint* window) {
            caption = window->windowTitle();
            size = window->size();
        });
        // The caption comes from SpeedButton5 made in init(), and the title drops its colon.
        m_side->SpeedButton1Click(5);
        QCOMPARE(caption, QStringLiteral("综合径流系数ψ"));
        QCOMPARE(size, QSize(560, 480));
    }

    void optionFollowsTheMenuItem() {
        QDir(m_dir.path()).mkdir(QStringLiteral("res"));
        QImage picture(640, 480, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QVERIFY(picture.save(m_dir.filePath(QStringLiteral("res/北京.png"))));
        // The path is given without a suffix, though the file was saved as .png.
        m_side->ShowAreaPicture(m_dir.filePath(QStringLiteral("res/北京")));
        QVERIFY(m_side->areaWindow().window()->isVisible());
        // trigger() toggles the checkable action, which init() left checked. Switched off, the
        // window must be gone and not merely hidden; switched on, it returns with no path given,
        // from the province that selectedProvince supplies.
        m_showArea->trigger(); // off
        QVERIFY(!m_side->areaWindow().window());
        m_showArea->trigger(); // on: the selected province again
        QVERIFY(m_side->areaWindow().window()->isVisible());
    }

private:
    // One folder serves the whole run and cleanup() does not empty it, so the manual made by one
    // test is still there for later ones.
    QTemporaryDir m_dir;
    std::unique_ptr<QMainWindow> m_main;
    std::unique_ptr<SideWindows> m_side;
    QWidget* m_panel = nullptr;
    QMenu* m_edit = nullptr;
    QMenu* m_help = nullptr;
    QMenu* m_popup = nullptr;
    QAction* m_showArea = nullptr;
    QList<QUrl> m_opened;
};

QTEST_MAIN(TestSideWindows)
#include "tst_sidewindows.moc"
