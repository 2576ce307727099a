#pragma once

#include "ui/common/exportpath.h"

#include <QList>
#include <QString>
#include <functional>

class QBoxLayout;
class QPushButton;
class QWidget;

struct ExportButton {
    QString name; // its object name: "ButtonExportCsv"
    QString text; // "导出CSV…"
    ExportKind kind;
};

// The export buttons of a window's result, added to `row`, all disabled until there is a result: one a
// format, calling exportAs with its kind, then 导出计算书… ("ButtonExportReport") calling exportReport, last.
QList<QPushButton*> addExportButtons(QBoxLayout* row, QWidget* window, const QList<ExportButton>& formats,
                                     const std::function<void(ExportKind)>& exportAs,
                                     const std::function<void()>& exportReport);
