/*
 * Builds a row of export buttons whose clicks run the caller's callbacks. The returned list
 * follows the row's order, so the caller can enable the buttons once there is a result.
 */
#include "ui/common/exportbuttons.h"

#include <QBoxLayout>
#include <QPushButton>

QList<QPushButton*> addExportButtons(QBoxLayout* row, QWidget* window, const QList<ExportButton>& formats,
                                     const std::function<void(ExportKind)>& exportAs,
                                     const std::function<void()>& exportReport) {
    QList<QPushButton*> buttons;
    for (const ExportButton& format : formats) {
        auto* button = new QPushButton(format.text, window);
        button->setObjectName(format.name);
        button->setEnabled(false);
        // The window is the connection's context, so no callback runs once it is destroyed. The
        // kind is copied because the click comes long after this loop.
        QObject::connect(button, &QPushButton::clicked, window,
                         [exportAs, kind = format.kind] { exportAs(kind); });
        row->addWidget(button);
        buttons << button;
    }
    auto* report = new QPushButton(QStringLiteral("导出计算书…"), window);
    report->setObjectName(QStringLiteral("ButtonExportReport"));
    report->setEnabled(false);
    QObject::connect(report, &QPushButton::clicked, window, [exportReport] { exportReport(); });
    row->addWidget(report);
    buttons << report;
    return buttons;
}
