#include "ui/update/runsharestep.h"

#include "core/error.h"

#include <QMessageBox>

void RunShareStep(QWidget* parent, const ShareRequest& request, const ShareSettings& settings) {
    try {
        shareFormula(request, settings, [parent](const QString& reply) {
            QMessageBox box(QMessageBox::Information, QStringLiteral("信息"), reply, QMessageBox::Ok, parent);
            box.exec();
        });
    } catch (const Error& error) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("错误"),
                        QStringLiteral("出错：%1").arg(error.message()), QMessageBox::Ok, parent);
        box.exec();
    }
}
