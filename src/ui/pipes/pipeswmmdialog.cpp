/*
 * Asks for the storm and the SWMM settings in a modal dialog and hands back a checked choice, or
 * nothing when cancelled. The dialog works on its own copy of the choice: the number fields are
 * registered with pointers into that copy while the groups are built, and OK reads them back
 * through those pointers, then the combo boxes, then checks the whole. A fault restores the copy
 * and keeps the dialog open, so the caller's choice is untouched until an accepted one is
 * returned.
 */
#include "ui/pipes/pipeswmmdialog.h"

#include "calc/decimaltext.h"
#include "calc/numbertext.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// One number field: its edit, what a message calls it, and where the value goes.
struct NumberField {
    QLineEdit* edit = nullptr;
    QString name;
    // Points into the dialog's own choice, so it is valid as long as the dialog lives.
    double* value = nullptr;
};

// Builds four groups of fields over one choice. Nothing is written to the choice while the user
// types; tryAccept() does that in one go, and choice() is to be read after the dialog was
// accepted.
class SwmmDialog : public QDialog {
public:
    SwmmDialog(QWidget* parent, const PipeSwmmChoice& choice, double P)
        : QDialog(parent), m_choice(choice), m_P(P) {
        setObjectName(QStringLiteral("DialogSwmm"));
        setWindowTitle(QStringLiteral("导出SWMM模型"));
        auto* grid = new QGridLayout(this);
        // The order of these four calls is the order of m_fields, and so the order in which faults
        // are looked for: with a bad number in both the storm and the surface group, the storm's
        // is reported.
        grid->addWidget(stormGroup(), 0, 0);
        grid->addWidget(routingGroup(), 1, 0);
        grid->addWidget(surfaceGroup(), 0, 1);
        grid->addWidget(infiltrationGroup(), 1, 1);
        auto* note = new QLabel(
            QStringLiteral("以上均为用户的选择：初值是程序给的起点，不是规范值，也不由径流系数ψ推出；"
                           "所用的值写入模型的 [TITLE]。"),
            this);
        note->setWordWrap(true);
        grid->addWidget(note, 2, 0, 1, 2);
        m_fault = new QLabel(this);
        m_fault->setObjectName(QStringLiteral("LabelSwmmFault"));
        m_fault->setStyleSheet(QStringLiteral("color: #b00020"));
        m_fault->setWordWrap(true);
        grid->addWidget(m_fault, 3, 0, 1, 2);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
        buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ButtonSwmmOk"));
        buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
        grid->addWidget(buttons, 4, 0, 1, 2);
        connect(buttons, &QDialogButtonBox::accepted, this, &SwmmDialog::tryAccept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        // The combo box was set before its signal was connected, so the starting method has to
        // enable its fields here.
        showInfiltration();
    }

    const PipeSwmmChoice& choice() const { return m_choice; }

private:
    // Adds a labelled edit showing the value and registers it for tryAccept(), which writes to the
    // same address. The label without its full-width colon becomes the name in messages: 雨峰位置系数r：
    // gives 雨峰位置系数r不是数值：abc. The value must be a member of m_choice, or restoring the choice after
    // a fault would not undo it.
    QLineEdit* number(QFormLayout* form, const char* objectName, const QString& label, double* value) {
        auto* edit = new QLineEdit(shortestText(*value), this);
        edit->setObjectName(QLatin1String(objectName));
        edit->setMaximumWidth(110);
        form->addRow(label, edit);
        m_fields << NumberField{edit, QString(label).remove(u'：'), value};
        return edit;
    }

    // Unlike number() this registers nothing for tryAccept(), which reads each box by name. The
    // box is filled and set before the caller can connect it, so building the dialog fires no
    // handler.
    QComboBox* combo(QFormLayout* form, const char* objectName, const QString& label,
                     const QStringList& items, int current) {
        auto* box = new QComboBox(this);
        box->setObjectName(QLatin1String(objectName));
        box->addItems(items);
        box->setCurrentIndex(current);
        form->addRow(label, box);
        return box;
    }

    QGroupBox* stormGroup() {
        auto* group = new QGroupBox(
            QStringLiteral("设计暴雨（P = %1 年，计算表的重现期）").arg(shortestText(m_P)), this);
        auto* form = new QFormLayout(group);
        // The index is the value here: 0 is Chicago and 1 the alternating blocks, and tryAccept()
        // maps it back the same way. An item added or reordered must be changed in both places;
        // the same goes for the other combo boxes.
        m_method = combo(form, "ComboSwmmStorm", QStringLiteral("雨型："),
                         {methodName(StormMethod::Chicago), methodName(StormMethod::AlternatingBlocks)},
                         m_choice.method == StormMethod::Chicago ? 0 : 1);
        number(form, "EditSwmmT", QStringLiteral("降雨历时T (min)："), &m_choice.T);
        number(form, "EditSwmmR", QStringLiteral("雨峰位置系数r："), &m_choice.r);
        number(form, "EditSwmmDt", QStringLiteral("时间步长Δt (min)："), &m_choice.dt);
        return group;
    }

    QGroupBox* routingGroup() {
        PipeSwmmSettings& s = m_choice.settings;
        auto* group = new QGroupBox(QStringLiteral("演算与出水口"), this);
        auto* form = new QFormLayout(group);
        m_routing = combo(form, "ComboSwmmRouting", QStringLiteral("演算方法："),
                          {QStringLiteral("动力波 DYNWAVE"), QStringLiteral("运动波 KINWAVE")},
                          s.routing == SwmmRouting::DynamicWave ? 0 : 1);
        number(form, "EditSwmmStep", QStringLiteral("演算步长 (s)："), &s.routingStepS);
        number(form, "EditSwmmAfter", QStringLiteral("降雨后续算 (min)："), &s.afterRainMin);
        m_outfall = combo(form, "ComboSwmmOutfall", QStringLiteral("出水口："),
                          {QStringLiteral("自由出流 FREE"), QStringLiteral("固定水位 FIXED")},
                          s.fixedOutfall ? 1 : 0);
        // Kept as a member because the outfall box enables it: the stage can be edited for a fixed
        // outfall alone, index 1. The starting state is set by hand, as no index change has been
        // signalled yet.
        m_stage = number(form, "EditSwmmStage", QStringLiteral("固定水位 (m)："), &s.outfallStage);
        m_stage->setEnabled(s.fixedOutfall);
        connect(m_outfall, &QComboBox::currentIndexChanged, this,
                [this](int index) { m_stage->setEnabled(index == 1); });
        return group;
    }

    QGroupBox* surfaceGroup() {
        PipeSwmmSettings& s = m_choice.settings;
        auto* group = new QGroupBox(QStringLiteral("子汇水区（每段本段面积一个）"), this);
        auto* form = new QFormLayout(group);
        number(form, "EditSwmmImperv", QStringLiteral("不透水面积 (%)："), &s.imperviousPercent);
        number(form, "EditSwmmFlowLength", QStringLiteral("漫流长度 (m，宽度=面积/长度)："), &s.flowLengthM);
        number(form, "EditSwmmSlope", QStringLiteral("地面坡度 (%)："), &s.slopePercent);
        number(form, "EditSwmmNImperv", QStringLiteral("不透水面曼宁系数："), &s.nImpervious);
        number(form, "EditSwmmNPerv", QStringLiteral("透水面曼宁系数："), &s.nPervious);
        number(form, "EditSwmmStoreImperv", QStringLiteral("不透水面洼蓄深 (mm)："), &s.storageImperviousMm);
        number(form, "EditSwmmStorePerv", QStringLiteral("透水面洼蓄深 (mm)："), &s.storagePerviousMm);
        number(form, "EditSwmmZeroImperv", QStringLiteral("无洼蓄不透水面 (%)："), &s.zeroImperviousPercent);
        return group;
    }

    QGroupBox* infiltrationGroup() {
        PipeSwmmSettings& s = m_choice.settings;
        auto* group = new QGroupBox(QStringLiteral("下渗"), this);
        auto* form = new QFormLayout(group);
        m_infiltration = combo(form, "ComboSwmmInfiltration", QStringLiteral("方法："),
                               {QStringLiteral("Horton"), QStringLiteral("Green-Ampt")},
                               s.infiltration == SwmmInfiltrationMethod::Horton ? 0 : 1);
        // The position in the array gives each parameter its meaning: maximum rate, minimum rate,
        // decay, drying time, maximum volume. The labels have to follow that order, and likewise
        // for the three Green-Ampt values below.
        m_horton << number(form, "EditSwmmHortonMax", QStringLiteral("最大下渗率 (mm/h)："), &s.horton[0]);
        m_horton << number(form, "EditSwmmHortonMin", QStringLiteral("最小下渗率 (mm/h)："), &s.horton[1]);
        m_horton << number(form, "EditSwmmHortonDecay", QStringLiteral("衰减系数 (1/h)："), &s.horton[2]);
        m_horton << number(form, "EditSwmmHortonDry", QStringLiteral("干燥时间 (d)："), &s.horton[3]);
        m_horton << number(form, "EditSwmmHortonVolume", QStringLiteral("最大下渗量 (mm，0不限)："),
                           &s.horton[4]);
        m_greenAmpt << number(form, "EditSwmmSuction", QStringLiteral("吸力水头 (mm)："), &s.greenAmpt[0]);
        m_greenAmpt << number(form, "EditSwmmKsat", QStringLiteral("饱和导水率 (mm/h)："), &s.greenAmpt[1]);
        m_greenAmpt << number(form, "EditSwmmDeficit", QStringLiteral("初始缺水率："), &s.greenAmpt[2]);
        connect(m_infiltration, &QComboBox::currentIndexChanged, this, &SwmmDialog::showInfiltration);
        return group;
    }

    // The method's own parameters are the ones to edit; the other's keep their values for a change back.
    void showInfiltration() {
        const bool horton = m_infiltration->currentIndex() == 0;
        for (QLineEdit* edit : m_horton)
            edit->setEnabled(horton);
        for (QLineEdit* edit : m_greenAmpt)
            edit->setEnabled(!horton);
    }

    // The fields are read into the choice itself, which goes back as it was when one cannot be used.
    void tryAccept() {
        // Taken before the first field is written, since a bad fourth field would otherwise leave
        // three new values beside old ones.
        const PipeSwmmChoice before = m_choice;
        // Disabled fields are read as well, so text that is not a number in the method not chosen
        // also keeps the dialog open.
        for (const NumberField& field : m_fields) {
            const std::optional<double> value = parseDecimal(field.edit->text().trimmed());
            if (!value) {
                // Assigning the old choice back changes the values and not the addresses, so the
                // pointers in m_fields stay good for the next attempt.
                m_choice = before;
                m_fault->setText(QStringLiteral("%1不是数值：%2").arg(field.name, field.edit->text()));
                field.edit->setFocus();
                return;
            }
            *field.value = *value;
        }
        PipeSwmmSettings& s = m_choice.settings;
        m_choice.method =
            m_method->currentIndex() == 0 ? StormMethod::Chicago : StormMethod::AlternatingBlocks;
        s.routing = m_routing->currentIndex() == 0 ? SwmmRouting::DynamicWave : SwmmRouting::KinematicWave;
        s.fixedOutfall = m_outfall->currentIndex() == 1;
        s.infiltration = m_infiltration->currentIndex() == 0 ? SwmmInfiltrationMethod::Horton
                                                             : SwmmInfiltrationMethod::GreenAmpt;
        // Checked after numbers and combo boxes are all in, because the check takes the choice as
        // a whole, with the worksheet's return period.
        const QString fault = pipeSwmmChoiceFault(m_choice, m_P);
        if (!fault.isEmpty()) {
            // The edits and boxes keep what the user entered, to be corrected and tried again.
            m_choice = before;
            m_fault->setText(fault);
            return;
        }
        accept();
    }

    // The number fields hold addresses inside this member, so it is assigned to and never replaced
    // by another object.
    PipeSwmmChoice m_choice;
    // The worksheet's return period, shown in the storm group's title and used in the check; it
    // cannot be edited here.
    double m_P = 0;
    QList<NumberField> m_fields;
    QComboBox* m_method = nullptr;
    QComboBox* m_routing = nullptr;
    QComboBox* m_outfall = nullptr;
    QLineEdit* m_stage = nullptr;
    QComboBox* m_infiltration = nullptr;
    QList<QLineEdit*> m_horton;
    QList<QLineEdit*> m_greenAmpt;
    QLabel* m_fault = nullptr;
};
} // namespace

// Stops at the first fault: a storm that cannot be used is reported without looking at the
// settings.
QString pipeSwmmChoiceFault(const PipeSwmmChoice& choice, double P) {
    const QString storm = stormSettingsFault(choice.storm(P));
    if (!storm.isEmpty())
        return storm;
    // The settings are checked together with the storm's time step, which is not one of them.
    return pipeSwmmSettingsFault(choice.settings, choice.dt);
}

// Blocks until the dialog is closed. The result is a copy, taken before the dialog and its choice
// are destroyed.
std::optional<PipeSwmmChoice> askPipeSwmmChoice(QWidget* parent, const PipeSwmmChoice& shown, double P) {
    SwmmDialog dialog(parent, shown, P);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}
