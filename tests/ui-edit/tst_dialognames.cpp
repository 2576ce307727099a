#include "dialogparts.h"
#include "modaldriver.h"
#include "ui/edit/tformaddmodifyformula.h"
#include "ui/text/fontsetup.h"

#include <QCompleter>
#include <QLineEdit>
#include <QStringListModel>
#include <QtTest>

// Where typing starts and which names the add/modify dialog offers for the province and city.
class TestDialogNames : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { registerFontSubstitutions(); }

    void init() {
        m_owner = std::make_unique<QWidget>();
        m_owner->resize(460, 600);
        m_owner->show();
        m_dialog = new TFormAddModifyFormula(m_owner.get(), {});
    }
    void cleanup() { m_owner.reset(); }

    // Every showing starts typing in the first box the user can change, wherever the focus was when it
    // closed.
    void focusStartsInTheFirstBoxEachTime() {
        QStringList focused;
        for (auto purpose : {TFormAddModifyFormula::Purpose::Add, TFormAddModifyFormula::Purpose::Add,
                             TFormAddModifyFormula::Purpose::Modify}) {
            m_dialog->setFormula(purpose, QStringLiteral("广西"), QStringLiteral("南宁"), TFormulaObject());
            onNextModal([&focused](QWidget* modal) {
                QTRY_VERIFY(modal->isActiveWindow());
                focused << (modal->focusWidget() ? modal->focusWidget()->objectName() : QString());
                part<QLineEdit>(modal, "Edit_n_1")->setFocus(); // where the user left it
                qobject_cast<QDialog*>(modal)->reject();
            });
            m_dialog->exec();
        }
        QCOMPARE(focused, (QStringList{"EditProvince", "EditProvince", "Edit_a1_1"}));
    }

    // The province box offers the listed provinces, the city box the cities of the province as typed.
    void provinceAndCityOfferTheExistingNames() {
        m_dialog->setNameSources(
            [] {
                return QStringList{"广东", "广西", "北京"};
            },
            [](const QString& province) {
                return province == u"广西" ? QStringList{"南宁", "桂林"} : QStringList();
            });
        auto offered = [this](const char* box) {
            const QCompleter* completer = part<QLineEdit>(m_dialog, box)->completer();
            return completer ? qobject_cast<QStringListModel*>(completer->model())->stringList()
                             : QStringList{"no completer"};
        };
        m_dialog->setFormula(TFormAddModifyFormula::Purpose::Add, QString(), QString(), TFormulaObject());
        m_dialog->show();
        QCOMPARE(offered("EditProvince"), (QStringList{"广东", "广西", "北京"}));
        QCOMPARE(offered("EditCity"), QStringList());
        part<QLineEdit>(m_dialog, "EditProvince")->setText(QStringLiteral("广西"));
        QCOMPARE(offered("EditCity"), (QStringList{"南宁", "桂林"}));
        QCompleter* cities = part<QLineEdit>(m_dialog, "EditCity")->completer();
        cities->setCompletionPrefix(QStringLiteral("桂"));
        QCOMPARE(cities->currentCompletion(), QStringLiteral("桂林"));
    }

private:
    std::unique_ptr<QWidget> m_owner;
    TFormAddModifyFormula* m_dialog = nullptr;
};

QTEST_MAIN(TestDialogNames)
#include "tst_dialognames.moc"
