/*
 * Creates the input widgets of a design storm with their starting values, puts them as labelled
 * rows into the two forms and returns pointers to them. Nothing is parsed or checked here: the
 * boxes hold plain text for the caller to read.
 */
#include "ui/common/stormsettingsfields.h"

#include "calc/storms/designstorm.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

QLineEdit* inputLineEdit(const QString& name, const QString& text, QWidget* parent) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    edit->setMaximumWidth(120);
    return edit;
}

StormSettingsFields addStormSettingsFields(QFormLayout& first, QFormLayout& second, QWidget* parent) {
    StormSettingsFields fields;
    // Two return periods, 2 and 5, not the decimal 2.5.
    fields.periods = inputLineEdit(QStringLiteral("EditRepeatYears"), QStringLiteral("2,5"), parent);
    fields.length = inputLineEdit(QStringLiteral("EditStormLength"), QStringLiteral("120"), parent);
    fields.step = inputLineEdit(QStringLiteral("EditTimeStep"), QStringLiteral("5"), parent);
    first.addRow(QStringLiteral("重现期P（年，可多个）"), fields.periods);
    first.addRow(QStringLiteral("降雨历时T（分钟）"), fields.length);
    first.addRow(QStringLiteral("时间步长Δt（分钟）"), fields.step);
    fields.ratio = inputLineEdit(QStringLiteral("EditPeakRatio"), QStringLiteral("0.4"), parent);
    fields.method = new QComboBox(parent);
    fields.method->setObjectName(QStringLiteral("ComboMethod"));
    // The first item added to an empty box becomes current, so Chicago at index 0 is the starting
    // choice and AlternatingBlocks is index 1.
    fields.method->addItems({methodName(StormMethod::Chicago), methodName(StormMethod::AlternatingBlocks)});
    second.addRow(QStringLiteral("雨峰位置系数r"), fields.ratio);
    second.addRow(QStringLiteral("雨型"), fields.method);
    return fields;
}
