// The window's SWMM export: the worksheet as a SWMM 5 model with the storm at its P.
#include "ui/pipes/tformpipes.h"

#include "buildsettings.h"
#include "calc/numbertext.h"
#include "calc/pipes/pipeswmm.h"
#include "calc/storms/swmmtext.h"
#include "core/error.h"

SwmmModel TFormPipes::swmmModel(const PipeSwmmChoice& choice) const {
    const PipeSheetView& view = requireView();
    if (const QString fault = pipeSwmmChoiceFault(choice, view.design.P); !fault.isEmpty())
        throw Error(fault);
    // The storm as the storm window and `pluvane-calc storm` make it, on the sheet's formula.
    const DesignStorm storm =
        buildDesignStorm(IntensitySource(currentSelection()), choice.storm(view.design.P));
    for (const StormSeries& series : storm.series) {
        if (!series.passed())
            throw Error(
                QStringLiteral("P = %1 年的雨型未通过自检，不导出 SWMM 模型").arg(shortestText(series.P)));
    }
    const QString version = QString::fromUtf8(BuildSettings::ProgramVersion);
    return pipeSwmmModel(view, choice.settings, swmmRainfall(storm, version), version, m_titleBlock.project);
}

void TFormPipes::exportSwmm(const QString& path, const PipeSwmmChoice& choice) const {
    writeSwmmInp(path, swmmModel(choice));
}

void TFormPipes::exportSwmmWithDialog() {
    const QString title = QStringLiteral("导出SWMM模型");
    // A network SWMM cannot take (no elevations, an adverse fall …) is said before anything is asked; the
    // last choice is a valid one, so only the network can fail here.
    if (!runFileAction(title, [this] { swmmModel(m_swmmChoice); }))
        return;
    const std::optional<PipeSwmmChoice> choice = askPipeSwmmChoice(this, m_swmmChoice, m_view->design.P);
    if (!choice)
        return;
    m_swmmChoice = *choice;
    const QString path =
        askSavePath(ExportKind::SwmmInput, title,
                    exportFileName(m_view->formulaLabel, QStringLiteral("SWMM模型"), QStringLiteral("inp")));
    if (!path.isEmpty())
        runFileAction(title, [&] { exportSwmm(path, m_swmmChoice); });
}
