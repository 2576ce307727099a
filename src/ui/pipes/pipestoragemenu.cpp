/*
 * Gives the pipe table a context menu that turns a computed segment into a request for a storage
 * tank calculation. The click's position gives the table row, the row gives the segment computed
 * from it, and the window's signal carries the chosen formula with that segment's area,
 * coefficient and time. Without a row, a sheet or a result for the row, no menu opens.
 */
#include "ui/pipes/pipestoragemenu.h"

#include "calc/numbertext.h"
#include "ui/common/formulachooser.h"
#include "ui/pipes/tformpipes.h"

#include <QMenu>
#include <QTableView>

void addSegmentStorageMenu(TFormPipes& window, QTableView* table) {
    table->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(
        table, &QTableView::customContextMenuRequested, &window, [&window, table](const QPoint& at) {
            // Minus one where the click hits no cell, such as below the last row.
            const int row = table->indexAt(at).row();
            const std::optional<PipeSheetView>& view = window.view();
            if (row < 0 || !view)
                return;
            // Rows are the inputs; the sheet lists the segments upstream first.
            const PipeSegmentResult* segment = nullptr;
            // Matched by input index, since a segment's place in the sheet is not its row: the
            // first segment may come from row 3.
            for (const PipeSegmentResult& result : view->sheet.segments) {
                if (result.input == row)
                    segment = &result;
            }
            if (!segment)
                return;
            const QString id = view->inputs[row].id;
            QMenu menu(table);
            QAction* storage = menu.addAction(QStringLiteral("调蓄池计算（管段 %1 出口）…").arg(id));
            storage->setObjectName(QStringLiteral("ActionSegmentStorage"));
            // The position is in the viewport's coordinates, so the viewport maps it, not the
            // table, whose headers would shift it. A dismissed menu returns null, which ends here
            // too.
            if (menu.exec(table->viewport()->mapToGlobal(at)) != storage)
                return;
            const IntensitySelection selection = window.findChild<FormulaChooser*>()->selection();
            emit window.segmentStorageRequested(
                selection.province, selection.city, selection.chosenEntry, segment->areaHa, segment->psi,
                segment->tMin,
                QStringLiteral(
                    "管渠计算表管段 %1 出口：累计汇水面积F、综合径流系数ψ，管段计算时间t作集水时间tc"
                    "（管渠设计重现期 P = %2 年）")
                    .arg(id, shortestText(view->design.P)));
        });
}
