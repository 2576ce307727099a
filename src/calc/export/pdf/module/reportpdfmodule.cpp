/*
 * Offers the PDF writer through C functions, turning Error and std::bad_alloc into a status and a
 * message in the caller's buffer. The application function must have run first, as writing needs a
 * QGuiApplication.
 */
#include "calc/export/pdf/module/reportpdfmodule.h"

#include "calc/export/pdf/reportpdf.h"
#include "core/error.h"

#include "core/memoryfault.h"

#include <QGuiApplication>
#include <cstring>
#include <new>

namespace {
void copyMessage(const QString& text, char* message, std::size_t messageSize) {
    if (!message || messageSize == 0)
        return;
    QByteArray bytes = text.toUtf8();
    // Cut at a character's start, so that the reason stays valid UTF-8.
    qsizetype length = qMin<qsizetype>(bytes.size(), qsizetype(messageSize) - 1);
    // Steps back over UTF-8 continuation bytes (10xxxxxx). With room for 6 bytes, "无法" starts at
    // length 5 and falls to 3, which keeps "无" whole.
    while (length > 0 && length < bytes.size() && (uchar(bytes[length]) & 0xC0) == 0x80)
        --length;
    std::memcpy(message, bytes.constData(), std::size_t(length));
    message[length] = '\0';
}
} // namespace

extern "C" {

void* pluvane_report_pdf_application_v1(int* argc, char** argv) {
    if (QCoreApplication::instance())
        return nullptr;
    // Must precede the constructor, which picks the platform from this variable.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QGuiApplication(*argc, argv);
}

int pluvane_report_pdf_write_v1(const void* document, const char* path, char* message,
                                std::size_t messageSize) {
    const QString file = QString::fromUtf8(path);
    try {
        // The cast also gives null for a plain QCoreApplication, which can't typeset.
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            copyMessage(QStringLiteral("无法写入 PDF %1：程序启动时未载入 PDF 模块").arg(file), message,
                        messageSize);
            return 1;
        }
        writeReportPdf(file, *static_cast<const ReportDocument*>(document));
        return 0;
    } catch (const Error& error) {
        copyMessage(error.message(), message, messageSize);
    } catch (const std::bad_alloc&) {
        copyMessage(outOfMemoryText(QStringLiteral("写入 PDF %1").arg(file)), message, messageSize);
    }
    return 1;
}
}
