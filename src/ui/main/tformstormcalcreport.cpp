// The main window's 计算书, PDF or Word, through the export every window shares.
#include "ui/main/tformstormcalc.h"

#include "calc/rundocument.h"
#include "core/error.h"
#include "ui/common/reportexport.h"

#include <QComboBox>
#include <QMessageBox>

RunInputs TFormStormCalc::runInputs() const {
    RunInputs inputs;
    inputs.parameters = parameterTexts();
    inputs.province = selectedProvince();
    inputs.city = selectedCity();
    inputs.cityFormulas = &m_cityFormulas;
    inputs.chosenEntry = m_comboBoxFormulaInCity->currentIndex();
    inputs.catalogue = catalogue();
    inputs.textWidth = m_reportTextWidth;
    inputs.conversion = intensityConversion();
    return inputs;
}

ReportDocument TFormStormCalc::reportDocument(const ReportTitleBlock& titleBlock) {
    if (!catalogue() || m_comboBoxFormulaInCity->count() == 0)
        throw Error(QStringLiteral("没有可导出的计算：请先选择城市与公式"));
    // The inputs as RunCalculation gives them: the document is the run the report shows.
    RunInputs inputs = runInputs();
    TFormulaObject work = m_workFormula; // the window's own stays as its last run left it
    inputs.workFormula = &work;
    const RunResult result = runCalculation(inputs);
    if (result.status != RunStatus::Completed)
        throw Error(result.message.isEmpty() ? QStringLiteral("没有计算结果，无法导出计算书")
                                             : result.message);
    return runReportDocument(inputs, result, titleBlock);
}

void TFormStormCalc::exportReport() {
    try {
        reportDocument({}); // refused before anything is asked when there is no result
    } catch (const Error& error) {
        QMessageBox::warning(this, QStringLiteral("导出计算书"), error.message());
        return;
    }
    QString label = selectedProvince() + u' ' + selectedCity();
    exportReportWithDialog(this, label.trimmed(), QStringLiteral("暴雨强度计算书"),
                           [this](const ReportTitleBlock& block) { return reportDocument(block); });
}
