/*
 * Drives the whole program through its menus, on a fixture catalogue and with the outside services
 * replaced by recorders. start() builds a World: it writes user formulas, fills in the services,
 * constructs Program and hands back the window, after which a test finds commands and fields by
 * object name, triggers them and reads the result from the windows, the saved files or the World's
 * lists. Commands that open a modal dialog or a popup menu do not return until it closes, so those
 * tests arm a timer beforehand that answers from inside the nested event loop.
 */
#include "app/calculationwindows.h"
#include "app/program.h"
#include "app/qttranslations.h"
#include "calc/numbertext.h"
#include "ui/edit/formulaediting.h"
#include "ui/fit/tformfit.h"
#include "ui/main/tformstormcalc.h"
#include "ui/pipes/pipetablemodel.h"
#include "ui/pipes/tformpipes.h"
#include "ui/sponge/tformsponge.h"
#include "ui/storage/tformstorage.h"
#include "ui/tables/tformintensitytable.h"
#include "windowfixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>

namespace {
// Separators become "---", so one list comparison covers the texts, their order and the grouping.
// The texts are read as set, an "&" mnemonic included.
QStringList menuTexts(const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("---") : action->text());
    return texts;
}

// The calculation commands in menu order. Three tests rest on this list: the menu's contents, the
// number of registered windows, and the place of a command added later, which comes after these
// six.
const QStringList CalculationCommands{"强度表与曲线...", "设计暴雨雨型...",   "雨水管渠计算表...",
                                      "调蓄池计算...",   "公式拟合与校核...", "海绵城市源头控制..."};

QAction* action(const TFormStormCalc& window, const char* name) {
    return window.findChild<QAction*>(QString::fromLatin1(name));
}

// The menu command that opens the calculation window `Window`; null when it is not registered.
template <typename Window> QAction* commandOf(const TFormStormCalc& window) {
    // An empty name is answered here, since findChild given a null name takes the first QAction it
    // meets instead of none.
    const QString command = calculationWindowOf<Window>().command;
    return command.isEmpty() ? nullptr : window.findChild<QAction*>(command);
}
} // namespace

// Except for the check of Qt's own texts, each test starts a Program of its own, so selections,
// edits and deleted formulas do not carry over from one test to the next.
class TestProgramCommands : public QObject {
    Q_OBJECT

    struct World {
        // Declared before program and therefore destroyed after it: the fixture outlives the
        // Program that was set up from it.
        WindowWorld world;
        std::unique_ptr<Program> program;
        TFormStormCalc* window = nullptr;
        QList<QUrl> opened;
        QStringList errors;
        // Counts calls of the update service; updateInstalls below is what that service answers,
        // and a test may change it between two calls because it is read at each call.
        int updateChecks = 0;
        bool updateInstalls = false;
    };

    // World lives on the heap so that the address captured by the services stays valid when the
    // unique_ptr is handed to the test.
    std::unique_ptr<World> start(const QStringList& userFormulaLines = {}) {
        auto world = std::make_unique<World>();
        World* w = world.get();
        // Written before Program is constructed, so the start already sees these lines; with an
        // empty list no file is written here.
        if (!userFormulaLines.isEmpty())
            world->world.writeUserFormulaFile(userFormulaLines);
        ProgramServices services;
        services.opener = [w](const QUrl& url) { w->opened << url; };
        services.reportError = [w](const QString& text) { w->errors << text; };
        services.runUpdateCheck = [w](TFormStormCalc&) {
            ++w->updateChecks;
            return w->updateInstalls;
        };
        world->program = std::make_unique<Program>(
            world->world.setupFor(world->world.buildCatalogue(fixtureCatalogue())), services);
        world->window = &world->program->window();
        return world;
    }

private slots:
    void menusHoldTheCommandsInTheirOrder() {
        const auto program = start();
        QVERIFY(program->window && !program->window->startupFailed());
        QCOMPARE(menuTexts(program->window->helpMenu()),
                 (QStringList{"帮助", "检查更新...", "---", "加QQ讨论群", "---", "关于"}));
        QVERIFY(action(*program->window, "Menu_Update"));
        const QString bmp = QStringLiteral("保存公式图片(BMP格式)");
        const QString jpg = QStringLiteral("保存公式图片(JPG格式)");
        const QString png = QStringLiteral("保存公式图片(PNG格式)");
        QCOMPARE(menuTexts(program->window->editMenu()),
                 (QStringList{bmp, jpg, png, "---", "添加新公式", "修改公式", "---", "删除公式",
                              "恢复隐藏的公式..."}));
        QCOMPARE(menuTexts(program->window->formulaContextMenu()),
                 (QStringList{bmp, jpg, png, "---", "删除公式", "---", "强度表与曲线..."}));
        QCOMPARE(menuTexts(program->window->findChild<QMenu*>("menu_Calc")), CalculationCommands);
        QCOMPARE(menuTexts(program->window->fileMenu()),
                 (QStringList{"显示适用范围图示", "i 与 q 的换算", "---", "导出计算书...", "---", "退出"}));
        QVERIFY(action(*program->window, "BMP1"));
        QVERIFY(action(*program->window, "Menu_About"));
    }

    // Menus are built complete: every menu in the bar holds commands and shows.
    void menusHoldOnlyCommandsThatExist() {
        const auto program = start();
        const QList<QAction*> bar = program->window->menuBar()->actions();
        QCOMPARE(bar.size(), 4);
        for (const QAction* entry : bar) {
            QVERIFY(entry->isVisible());
            QVERIFY(entry->menu() && !entry->menu()->actions().isEmpty());
        }
    }

    // Each calculation window opens from its command as a window of its own, of its class, on the main
    // window's city, and goes when closed.
    void calculationWindowsOpenOnTheSelection() {
        const auto program = start();
        program->window->show();
        const QList<CalculationWindow> windows = calculationWindows();
        QCOMPARE(windows.size(), CalculationCommands.size());
        for (const CalculationWindow& calculation : windows) {
            const QByteArray name = calculation.command.toLatin1();
            QAction* command = action(*program->window, name.constData());
            QVERIFY2(command, name);
            QCOMPARE(command->text(), calculation.caption);
            // The new window is found by difference: top-level widgets present after the trigger
            // but not before, limited to visible children of the main window so that helper
            // widgets made along the way do not count.
            const QWidgetList before = QApplication::topLevelWidgets();
            command->trigger();
            QWidget* opened = nullptr;
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (!before.contains(widget) && widget->isVisible() &&
                    widget->parentWidget() == program->window)
                    opened = widget;
            }
            QVERIFY2(opened, name);
            // Comparing meta-objects demands the exact class; a qobject_cast would also accept a
            // subclass.
            QCOMPARE(opened->metaObject(), calculation.type);
            QVERIFY(opened->testAttribute(Qt::WA_DeleteOnClose));
            // The sponge check takes no formula, so it has no city to open on.
            if (calculation.type != &TFormSponge::staticMetaObject) {
                const auto* city = opened->findChild<QComboBox*>(QStringLiteral("ComboCity"));
                QVERIFY2(city, name);
                QCOMPARE(city->currentText(), QStringLiteral("北京"));
            }
            QPointer<QWidget> watched(opened);
            opened->close();
            // Deletion through WA_DeleteOnClose is deferred to the event loop, hence the wait
            // instead of an immediate check.
            QTRY_VERIFY(watched.isNull());
        }
    }

    // An open tables window computes with the main window's "i 与 q 的换算" as it is when it computes: the
    // depth of 北京's q formula at P 2, t 10 is q/167·10, then q·0.006·10 once the older factor is chosen.
    void calculationWindowsUseTheMainWindowsConversion() {
        const auto program = start();
        program->window->show();
        QTRY_COMPARE(program->window->windowTitle(), QStringLiteral("Pluvane(Ver1.05)"));
        action(*program->window, "Menu_Tables")->trigger();
        auto* tables = program->window->findChild<TFormIntensityTable*>();
        QVERIFY(tables);
        auto* unit = tables->findChild<QComboBox*>(QStringLiteral("ComboBoxUnit"));
        unit->setCurrentIndex(unit->findData(QStringLiteral("H")));
        const auto depth = [tables] {
            const QAbstractItemModel* model =
                tables->findChild<QTableView*>(QStringLiteral("TableViewIntensity"))->model();
            return model->index(1, 2).data(Qt::EditRole).toDouble(); // t 10, P 2
        };
        // With t 10 the base is 10 + 8 = 18, and q comes to about 320.47. The two factors give
        // depths of about 19.19 and 19.23, a gap far above the 1e-9 tolerance, so the checks tell
        // them apart.
        const double q = 2011 * (1 + 0.811 * std::log10(2)) / std::pow(18, 0.711);
        QVERIFY2(std::abs(depth() - q / 167 * 10) < 1e-9, qPrintable(QString::number(depth(), 'g', 17)));

        action(*program->window, "menu_Conversion0006")->trigger();
        QVERIFY2(std::abs(depth() - q / 167 * 10) < 1e-9,
                 "shown as computed until the window computes again");
        // Stands for the user leaving the field: it makes the window compute again, and only then
        // is the newly chosen factor taken up.
        emit tables->findChild<QLineEdit*>(QStringLiteral("EditPeriods"))->editingFinished();
        QVERIFY2(std::abs(depth() - q * 0.006 * 10) < 1e-9, qPrintable(QString::number(depth(), 'g', 17)));
        tables->close();
    }

    // A calculation window's command goes into "计算(&C)" before "帮助" and gets the selection as it is when
    // it is chosen.
    void windowCommandGetsTheSelection() {
        const auto program = start();
        program->window->show();
        QTRY_COMPARE(program->window->windowTitle(), QStringLiteral("Pluvane(Ver1.05)"));
        // Filled when the command runs, not when it is added, so the checks below see the
        // selection at the moment of the trigger.
        WindowCommandContext seen;
        int runs = 0;
        QAction* command =
            program->program->addWindowCommand(QStringLiteral("Menu_Test"), QStringLiteral("测试窗口"),
                                               [&](const WindowCommandContext& context) {
                                                   seen = context;
                                                   ++runs;
                                               });
        const QList<QAction*> bar = program->window->menuBar()->actions();
        QCOMPARE(bar.size(), 4);
        QCOMPARE(bar.at(2)->text(), QStringLiteral("计算(&C)"));
        QCOMPARE(menuTexts(bar.at(2)->menu()), CalculationCommands + QStringList{"测试窗口"});
        command->trigger();
        QCOMPARE(runs, 1);
        QCOMPARE(seen.mainWindow, program->window);
        QVERIFY(seen.catalogue);
        QCOMPARE(seen.selection.province, QStringLiteral("北京"));
        QCOMPARE(seen.selection.city, QStringLiteral("北京"));
        QCOMPARE(seen.selection.chosenEntry, 0);
        QCOMPARE(int(seen.selection.formulas->size()), 2);
        QCOMPARE(seen.selection.formulas->front()->A_title, QStringLiteral("北京公式"));
    }

    // "保存为自定义公式" of the fitting window opens the add dialog prefilled; the confirmed formula is saved
    // under a new id and shown in the main window.
    void fittedFormulaIsSavedThroughTheAddDialog() {
        const auto program = start();
        program->window->show();
        QTRY_COMPARE(program->window->windowTitle(), QStringLiteral("Pluvane(Ver1.05)"));
        // The command context carries the main window's own editing object, which is why the
        // checks at the end can look for the saved formula in the main window.
        QCOMPARE(program->program->windowCommandContext().editing, &program->window->formulaEditing());
        QAction* command = commandOf<TFormFit>(*program->window);
        QVERIFY(command);
        command->trigger();
        auto* fit = program->window->findChild<TFormFit*>();
        QVERIFY(fit);
        // Only some fields are set. An unset one is saved as an empty field, as between 0.811 and
        // 8 in the line expected below.
        TFormulaObject fitted;
        fitted.Formula_Type = 4369;
        fitted.a1 = QStringLiteral("2011");
        fitted.c = QStringLiteral("0.811");
        fitted.b = QStringLiteral("8");
        fitted.n = QStringLiteral("0.711");
        fitted.A_source = QStringLiteral("拟合");
        QStringList shown;
        // Queued before saveRequested is emitted: the dialog blocks the emit, and this runs inside
        // its event loop. The texts are collected here and compared later, since a failed check in
        // here leaves only the lambda.
        QTimer::singleShot(0, [&shown] {
            QWidget* dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            for (const char* box : {"EditFormulaSourth", "EditProvince", "EditCity"})
                shown << dialog->findChild<QLineEdit*>(QString::fromLatin1(box))->text();
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("ButtonOK")), Qt::LeftButton);
        });
        // The province and city chosen in the fitting window come filled in.
        emit fit->saveRequested(fitted, QStringLiteral("广西"), QStringLiteral("南宁"));
        QCOMPARE(shown, (QStringList{fitted.A_source, "广西", "南宁"}));
        QCOMPARE(program->window->userFormulaFile().lines(),
                 QStringList{"50001|广西|南宁|4369|2011|0.811||8|0.711|拟合"});
        QCOMPARE(program->window->currentFormula()->id, QStringLiteral("50001"));
    }

    // The pipe worksheet opened from the menu records the catalogue's update date in its project file.
    void pipeWorksheetRecordsTheCatalogueVersion() {
        const auto program = start();
        program->window->show();
        const QString version = program->window->catalogueUpdateDate();
        // An empty version would make the last comparison worthless: a missing JSON key also reads
        // as an empty string.
        QVERIFY(!version.isEmpty());
        QAction* command = commandOf<TFormPipes>(*program->window);
        QVERIFY(command);
        command->trigger();
        auto* pipes = program->window->findChild<TFormPipes*>();
        QVERIFY(pipes);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("项目.json"));
        auto* period = pipes->findChild<QLineEdit*>(QStringLiteral("EditP"));
        QVERIFY(period);
        period->setText(QStringLiteral("3"));
        // Saves straight to the given path, with no file dialog to answer. The project is then
        // read back as plain JSON, so what is checked is the file and not the window's memory.
        pipes->saveProject(path);
        QFile project(path);
        QVERIFY(project.open(QIODevice::ReadOnly));
        const QJsonObject formula =
            QJsonDocument::fromJson(project.readAll()).object().value("formula").toObject();
        QCOMPARE(formula.value("catalogue_version").toString(), version);
        pipes->close();
    }

    // A segment's context menu opens the storage window with the segment's accumulated F and ψ and its t.
    void segmentMenuOpensStorageOnItsOutlet() {
        const auto program = start();
        program->window->show();
        commandOf<TFormPipes>(*program->window)->trigger();
        auto* pipes = program->window->findChild<TFormPipes*>();
        QVERIFY(pipes);
        // A drains into C, and C has no target, so C is the outlet with an area of 2.0 + 1.0 = 3
        // ha. Its last column is left empty, yet the trailing tab keeps the column.
        QApplication::clipboard()->setText(QStringLiteral("id\tto\tarea_ha\tpsi\tlength_m\tslope\tn\tt1_min\n"
                                                          "A\tC\t2.0\t0.6\t120\t0.004\t0.013\t10\n"
                                                          "C\t\t1.0\t0.5\t150\t0.003\t0.013\t\n"));
        pipes->findChild<QPushButton*>(QStringLiteral("ButtonPaste"))->click();
        pipes->findChild<QLineEdit*>(QStringLiteral("EditP"))->setText(QStringLiteral("3"));
        pipes->findChild<QLineEdit*>(QStringLiteral("EditSeries"))
            ->setText(QStringLiteral("300,400,500,600,800"));
        QVERIFY2(pipes->view().has_value(), qPrintable(pipes->failure()));
        // Results are not assumed to be in the order of the pasted rows: input leads back to the
        // row, for the id here and for the table cell below.
        const PipeSegmentResult& outlet = pipes->view()->sheet.segments.last();
        QCOMPARE(pipes->view()->inputs[outlet.input].id, QStringLiteral("C"));
        auto* table = pipes->findChild<QTableView*>(QStringLiteral("TablePipes"));
        const QRect cell = table->visualRect(table->model()->index(outlet.input, 0));
        bool chosen = false;
        // The popup menu blocks sendEvent below, so the choice is made from inside its loop.
        // Return is pressed on the active action, as a user would; that closes the menu and lets
        // the call return.
        QTimer::singleShot(0, pipes, [&chosen] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            auto* action = menu->findChild<QAction*>(QStringLiteral("ActionSegmentStorage"));
            QVERIFY(action);
            QCOMPARE(action->text(), QStringLiteral("调蓄池计算（管段 C 出口）…"));
            menu->setActiveAction(action);
            QTest::keyClick(menu, Qt::Key_Return);
            chosen = true;
        });
        // visualRect gives viewport coordinates, so the event goes to the viewport and not to the
        // table, with the global position worked out from the same point.
        QContextMenuEvent event(QContextMenuEvent::Mouse, cell.center(),
                                table->viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(table->viewport(), &event);
        // A QVERIFY that fails in the lambda only leaves the lambda; this flag is set at its end
        // and shows that it got there.
        QVERIFY(chosen);
        auto* storage = program->window->findChild<TFormStorage*>();
        QVERIFY(storage);
        QCOMPARE(storage->findChild<QLineEdit*>(QStringLiteral("EditArea"))->text(), QStringLiteral("3"));
        QCOMPARE(storage->findChild<QLineEdit*>(QStringLiteral("EditTc"))->text(), shortestText(outlet.tMin));
        storage->findChild<QLineEdit*>(QStringLiteral("EditOutflow"))->setText(QStringLiteral("100"));
        storage->findChild<QPushButton*>(QStringLiteral("ButtonCalculate"))->click();
        QVERIFY(storage->result().has_value());
        // ψ is checked in the finished design, which shows that the value travelled from the
        // worksheet through the storage window into its calculation.
        QCOMPARE(storage->result()->design.catchment.psi, outlet.psi);
        QVERIFY(storage->resultText().contains(QStringLiteral("汇水范围：管渠计算表管段 C 出口")));
        // The pasted network is unsaved: closing the worksheet would ask; it goes with the main window.
        storage->close();
    }

    // The service's answer decides: false leaves the window open, true closes it. The first half
    // also shows that a check by itself does not end the program.
    void updateCheckRunsAndAnInstalledUpdateEndsTheProgram() {
        const auto program = start();
        program->window->show();
        action(*program->window, "Menu_Update")->trigger();
        QCOMPARE(program->updateChecks, 1);
        QVERIFY(program->window->isVisible());

        program->updateInstalls = true;
        action(*program->window, "Menu_Update")->trigger();
        QCOMPARE(program->updateChecks, 2);
        QVERIFY(!program->window->isVisible());
    }

    // 文件→退出 closes the pipe worksheet first: its save question, cancelled, keeps the program running.
    void exitAsksThePipeWorksheetFirst() {
        const auto program = start();
        program->window->show();
        QAction* command = commandOf<TFormPipes>(*program->window);
        QVERIFY(command);
        command->trigger();
        QPointer<TFormPipes> pipes = program->window->findChild<TFormPipes*>();
        QVERIFY(pipes);
        pipes->findChild<QPushButton*>(QStringLiteral("ButtonAddRow"))->click(); // an edit
        QString asked;
        // Captured by reference, so the same timer gives the second exit a different answer.
        QString answer = QStringLiteral("ButtonCancel");
        QTimer poll;
        // The question blocks the exit command, and the timer goes on firing in its event loop.
        // Every 10 ms it looks for a modal window; with none open it does nothing.
        connect(&poll, &QTimer::timeout, &poll, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                asked = modal->property("text").toString();
                if (auto* button = modal->findChild<QPushButton*>(answer))
                    button->click();
            }
        });
        poll.start(10);
        action(*program->window, "Menu_Exit")->trigger();
        QCOMPARE(asked, QStringLiteral("保存对管渠表的修改吗？"));
        QVERIFY(program->window->isVisible());
        QVERIFY(pipes && pipes->isVisible());

        asked.clear();
        answer = QStringLiteral("ButtonDiscard");
        action(*program->window, "Menu_Exit")->trigger();
        QCOMPARE(asked, QStringLiteral("保存对管渠表的修改吗？"));
        QVERIFY(!program->window->isVisible());
        QTRY_VERIFY(pipes.isNull());
    }

    // Column names have to match the variables of QFETCH in the test. A cancelled question ends
    // the round: the second worksheet is not asked, so asked is 1 there and 2 only when the first
    // answer was to discard.
    void exitAsksEveryWorksheetBeforeClosingAny_data() {
        QTest::addColumn<QStringList>("answers"); // in turn; "ButtonSave" meets a file dialog, cancelled
        QTest::addColumn<int>("asked");           // the windows asked, in the order they were opened
        QTest::addColumn<bool>("ended");
        QTest::newRow("不保存, then 取消 at the second")
            << QStringList{"ButtonDiscard", "ButtonCancel"} << 2 << false;
        QTest::newRow("取消 at the first") << QStringList{"ButtonCancel"} << 1 << false;
        QTest::newRow("保存 at the first, file dialog cancelled") << QStringList{"ButtonSave"} << 1 << false;
        QTest::newRow("不保存 at both") << QStringList{"ButtonDiscard", "ButtonDiscard"} << 2 << true;
    }

    // 文件→退出 with two edited worksheets: each is asked once, in turn, and none closes until both agree; a
    // question cancelled keeps both with their edits.
    void exitAsksEveryWorksheetBeforeClosingAny() {
        QFETCH(QStringList, answers);
        QFETCH(int, asked);
        QFETCH(bool, ended);
        const auto program = start();
        program->window->show();
        QAction* command = commandOf<TFormPipes>(*program->window);
        QVERIFY(command);
        QList<QPointer<TFormPipes>> sheets;
        for (int i = 0; i < 2; ++i) {
            // The new worksheet is the one missing from the list taken before the trigger; this
            // way sheets keeps the opening order without relying on the order of findChildren.
            const QList<TFormPipes*> before = program->window->findChildren<TFormPipes*>();
            command->trigger();
            for (TFormPipes* sheet : program->window->findChildren<TFormPipes*>()) {
                if (!before.contains(sheet))
                    sheets << sheet;
            }
            QCOMPARE(sheets.size(), i + 1);
            for (int row = 0; row <= i; ++row) // one row in the first, two in the second
                sheets.last()->findChild<QPushButton*>(QStringLiteral("ButtonAddRow"))->click();
        }
        QList<QWidget*> askedBy;
        QTimer poll;
        connect(&poll, &QTimer::timeout, &poll, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                askedBy << box->parentWidget();
                QCOMPARE(box->text(), QStringLiteral("保存对管渠表的修改吗？"));
                // The n-th question takes the n-th answer. A question beyond the list is
                // cancelled, so an unexpected one shows up as a wrong count instead of leaving the
                // exit blocked.
                box->findChild<QPushButton*>(answers.value(askedBy.size() - 1, "ButtonCancel"))->click();
            } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                // Follows the answer to save: without a chosen file nothing is saved, and the exit
                // has to count that as a cancel.
                dialog->reject();
            }
        });
        poll.start(10);
        action(*program->window, "Menu_Exit")->trigger();
        poll.stop();
        QCOMPARE(askedBy.size(), asked);
        for (int i = 0; i < asked; ++i)
            QCOMPARE(askedBy[i], sheets[i].data());
        QCOMPARE(program->window->isVisible(), !ended);
        if (ended) {
            QTRY_VERIFY(sheets[0].isNull() && sheets[1].isNull());
            return;
        }
        for (int i = 0; i < 2; ++i) {
            // QPointer turns null when a worksheet is deleted, so this catches one that was closed
            // before the other refused.
            QVERIFY(sheets[i] && sheets[i]->isVisible());
            QVERIFY(sheets[i]->isModified());
            // The row counts 1 and 2 differ, so this also shows that each worksheet kept its own
            // rows.
            QCOMPARE(sheets[i]->model().rowCount(), i + 1);
        }
    }

    void helpOpensTheManualBesideTheProgram() {
        const auto program = start();
        // An empty file is enough: the opener only records the address, and the test does not read
        // the manual.
        QFile manual(program->world.programFolder() + QStringLiteral("软件说明书.pdf"));
        QVERIFY(manual.open(QIODevice::WriteOnly));
        manual.close();
        action(*program->window, "Menu_help1")->trigger();
        QCOMPARE(program->opened.size(), 1);
        QVERIFY(program->opened.first().toLocalFile().endsWith(QStringLiteral("/软件说明书.pdf")));
    }

    // The same six picture commands are looked at twice, with a formula shown and after 海南, left
    // without one, is chosen; they must be enabled and disabled together.
    void pictureCommandsFollowTheShownFormula() {
        const auto program = start({QStringLiteral("0|900")}); // 海南's only formula deleted
        QVERIFY(program->window->currentFormula());
        const char* names[] = {"BMP1", "JPG1", "PNG1", "BMP2", "mniJPG2", "mniPNG2"};
        for (const char* name : names)
            QVERIFY2(action(*program->window, name)->isEnabled(), name);
        QListWidget* provinces = program->window->provinceList();
        provinces->setCurrentItem(provinces->findItems(QStringLiteral("海南"), Qt::MatchExactly).first());
        QVERIFY(!program->window->currentFormula());
        for (const char* name : names)
            QVERIFY2(!action(*program->window, name)->isEnabled(), name);
        QVERIFY(!action(*program->window, "menu_modify")->isEnabled());
        action(*program->window, "BMP1")->trigger(); // a disabled command does nothing
        QVERIFY(program->errors.isEmpty());
    }

    void qtsOwnTextsAreChinese() {
        // Installed before the buttons are made, so their labels are looked up with the
        // translations already in place.
        QVERIFY(installQtTranslations(*QCoreApplication::instance()));
        QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        QCOMPARE(buttons.button(QDialogButtonBox::Ok)->text(), QStringLiteral("确定"));
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
        QVERIFY(QCoreApplication::translate("QLineEdit", "&Paste").contains(QStringLiteral("粘贴")));
    }
};

// QTEST_MAIN makes a QApplication, which the widgets, the clipboard and the modal dialogs here
// need; the guiless form would not do.
QTEST_MAIN(TestProgramCommands)
#include "tst_programcommands.moc"
