#include "ui/update/runsharestep.h"

#include "core/error.h"

#include <QMessageBox>

void RunShareStep(QWidget* parent, const ShareRequest& request, const ShareSettings& settings) {
    try {
        shareFormula(request, settings, [parent](const QString& reply) {
            // The server's reply is text: as rich text an <img> in it would show a picture from the local
            // disk.
            QMessageBox box(QMessageBox::Information, QStringLiteral("信息"), reply, QMessageBox::Ok, parent);
            box.setTextFormat(Qt::PlainText);
            box.exec();
        });
    } catch (const Error& error) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("错误"),
                        QStringLiteral("出错：%1").arg(error.message()), QMessageBox::Ok, parent);
        box.setTextFormat(Qt::PlainText); // may quote the server
        box.exec();
    }
}
