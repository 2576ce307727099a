// The window's SWMM export: the worksheet as a SWMM 5 model with the storm at its P. The storm is made on
// the window's thread (one storm, from the catalogue); the model and its file, as large as the network
// (0.56 s at 50,000 segments), on a worker.
#include "ui/pipes/tformpipes.h"

#include "buildsettings.h"
#include "calc/numbertext.h"
#include "calc/pipes/pipeswmm.h"
#include "calc/storms/swmmtext.h"
#include "core/error.h"
#include "core/memoryfault.h"
#include "ui/common/backgroundrun.h"

#include <QMessageBox>

struct TFormPipes::SwmmParts {
    PipeSheetView view;
    PipeSwmmSettings settings;
    SwmmRainfall rainfall;
    QString version;
    QString project;

    SwmmModel model() const { return pipeSwmmModel(view, settings, rainfall, version, project); }
};

TFormPipes::SwmmParts TFormPipes::swmmParts(const PipeSwmmChoice& choice) const {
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
    return {view, choice.settings, swmmRainfall(storm, version), version, m_titleBlock.project};
}

SwmmModel TFormPipes::swmmModel(const PipeSwmmChoice& choice) const {
    return swmmParts(choice).model();
}

void TFormPipes::exportSwmm(const QString& path, const PipeSwmmChoice& choice) const {
    writeSwmmInp(path, swmmModel(choice));
}

void TFormPipes::runSwmm(const QString& what, const QString& path, const PipeSwmmChoice& choice,
                         std::function<void()> then) {
    const QString title = QStringLiteral("导出SWMM模型");
    std::shared_ptr<const SwmmParts> parts;
    if (!runFileAction(title, [&] { parts = std::make_shared<const SwmmParts>(swmmParts(choice)); }))
        return;
    m_swmmRun->start<QString>(
        what, std::int64_t(parts->view.sheet.segments.size()),
        [parts, path](CalculationProgress& progress) {
            // Two steps, the model and the file: 取消 stops before the file is begun, never halfway.
            progress.expect(2);
            try {
                const SwmmModel model = parts->model();
                progress.advance();
                if (!path.isEmpty())
                    writeSwmmInp(path, model);
                progress.advance();
            } catch (const Error& error) {
                return error.message();
            } catch (const std::bad_alloc&) {
                return outOfMemoryText(QStringLiteral("导出SWMM模型"));
            }
            return QString();
        },
        [this, title, then = std::move(then)](QString& fault) {
            if (!fault.isEmpty())
                QMessageBox::warning(this, title, fault);
            else if (then)
                then();
        });
}

void TFormPipes::exportSwmmInBackground(const QString& path, const PipeSwmmChoice& choice) {
    runSwmm(QStringLiteral("正在导出SWMM模型"), path, choice, {});
}

void TFormPipes::exportSwmmWithDialog() {
    if (m_swmmRun->isRunning())
        return;
    // A network SWMM cannot take (no elevations, an adverse fall …) is said before anything is asked; the
    // last choice is a valid one, so only the network can fail here.
    runSwmm(QStringLiteral("正在检查SWMM模型"), QString(), m_swmmChoice, [this] {
        if (!m_view)
            return;
        const std::optional<PipeSwmmChoice> choice = askPipeSwmmChoice(this, m_swmmChoice, m_view->design.P);
        if (!choice)
            return;
        m_swmmChoice = *choice;
        const QString path = askSavePath(
            ExportKind::SwmmInput, QStringLiteral("导出SWMM模型"),
            exportFileName(m_view->formulaLabel, QStringLiteral("SWMM模型"), QStringLiteral("inp")));
        if (!path.isEmpty())
            exportSwmmInBackground(path, m_swmmChoice);
    });
}
