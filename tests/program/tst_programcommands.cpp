#include "programcommands.h"
#include "tformstormcalc.h"
#include "windowfixture.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {
QStringList menuTexts(const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("---") : action->text());
    return texts;
}

QAction* action(const TFormStormCalc& window, const char* name) {
    return window.findChild<QAction*>(QString::fromLatin1(name));
}
} // namespace

class TestProgramCommands : public QObject {
    Q_OBJECT

    struct Program {
        WindowWorld world;
        std::unique_ptr<TFormStormCalc> window;
        std::unique_ptr<ProgramCommands> commands;
        QList<QUrl> opened;
        QStringList errors;
        int updateChecks = 0;
        bool updateInstalls = false;
    };

    std::unique_ptr<Program> start() {
        auto program = std::make_unique<Program>();
        program->window = program->world.createWindow(program->world.buildCatalogue(fixtureCatalogue()));
        Program* p = program.get();
        program->commands = std::make_unique<ProgramCommands>(
            *program->window, [p](const QUrl& url) { p->opened << url; },
            [p](const QString& text) { p->errors << text; },
            [p](TFormStormCalc&) {
                ++p->updateChecks;
                return p->updateInstalls;
            });
        return program;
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
                 (QStringList{bmp, jpg, png, "---", "添加新公式", "修改公式", "---", "删除公式"}));
        QCOMPARE(menuTexts(program->window->formulaContextMenu()),
                 (QStringList{bmp, jpg, png, "---", "删除公式"}));
        QCOMPARE(menuTexts(program->window->fileMenu()), (QStringList{"显示适用范围图示", "---", "退出"}));
        QVERIFY(action(*program->window, "BMP1"));
        QVERIFY(action(*program->window, "Menu_About"));
    }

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

    void helpOpensTheManualBesideTheProgram() {
        const auto program = start();
        QFile manual(program->world.programFolder() + QStringLiteral("软件说明书.pdf"));
        QVERIFY(manual.open(QIODevice::WriteOnly));
        manual.close();
        action(*program->window, "Menu_help1")->trigger();
        QCOMPARE(program->opened.size(), 1);
        QVERIFY(program->opened.first().toLocalFile().endsWith(QStringLiteral("/软件说明书.pdf")));
    }
};

QTEST_MAIN(TestProgramCommands)
#include "tst_programcommands.moc"
