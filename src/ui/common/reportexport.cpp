/*
 * Takes a report from its title block to a finished file. exportReportWithDialog asks for the
 * block, then the path, then builds and writes; leaving either dialog ends it with an empty path.
 * The block is stored before the path is asked for, so it survives a cancelled save dialog.
 * Building runs on the calling thread and only the writing on a worker, whose outcome comes back
 * through a flag and a string.
 */
#include "ui/common/reportexport.h"

#include "calc/export/docxwriter.h"
#include "calc/export/pdf/reportpdf.h"
#include "calc/inputlimits.h"
#include "core/error.h"
#include "core/memoryfault.h"
#include "core/settingsfile.h"
#include "ui/common/exportpath.h"
#include "ui/common/titleblockdialog.h"

#include <QBuffer>
#include <QEventLoop>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

// Every anchor under the same outermost ancestor reaches the same object. That ancestor owns it
// and deletes it with its other children.
ReportTitleBlocks& ReportTitleBlocks::of(QObject* anchor) {
    QObject* root = anchor;
    while (root->parent())
        root = root->parent();
    if (auto* blocks = root->findChild<ReportTitleBlocks*>(QString(), Qt::FindDirectChildrenOnly))
        return *blocks;
    return *new ReportTitleBlocks(root);
}

QByteArray widgetPng(QWidget* widget) {
    QByteArray png;
    if (!widget || !widget->isVisible() || widget->size().isEmpty())
        return png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    widget->grab().save(&buffer, "PNG");
    return png;
}

namespace {
const QString TitleSection = QStringLiteral("计算书标题栏");

// The fields kept between runs, by their labels; not the date.
QList<QPair<QString, QString*>> keptFields(ReportTitleBlock& block) {
    return {{QStringLiteral("工程名称"), &block.project}, {QStringLiteral("子项"), &block.part},
            {QStringLiteral("计算内容"), &block.subject}, {QStringLiteral("设计"), &block.designer},
            {QStringLiteral("校核"), &block.checker},     {QStringLiteral("审核"), &block.reviewer}};
}
} // namespace

void ReportTitleBlocks::rememberIn(const QString& settingsPath) {
    m_settingsPath = settingsPath;
    m_read = false;
}

const ReportTitleBlock& ReportTitleBlocks::last() {
    if (!m_read) {
        m_read = true;
        const SettingsFile settings(m_settingsPath);
        // Each pair holds a pointer into m_last, so the assignment fills the block in place. The
        // date is not among the pairs and keeps its value. The text is cut to the length the title
        // block dialog accepts, as the file may hold more.
        for (const auto& [key, field] : keptFields(m_last))
            *field = settings.readString(TitleSection, key).left(InputLimits::MaxTitleBlockField);
    }
    return m_last;
}

void ReportTitleBlocks::setLast(const ReportTitleBlock& block) {
    m_read = true; // what the user entered now wins over what the file kept
    m_last = block;
    // Without a settings file the block is still offered again while the program runs, since
    // m_last is already set.
    if (m_settingsPath.isEmpty())
        return;
    try {
        SettingsFile settings(m_settingsPath);
        for (const auto& [key, field] : keptFields(m_last))
            settings.writeString(TitleSection, key, *field);
    } catch (const Error&) {
        // The document is written all the same; the block is only not offered next time.
    }
}

bool writeReportFile(const QString& path, const ReportDocument& document,
                     const std::atomic<bool>* cancelled) {
    // Only the last extension counts, in any case: "a.DOCX" is written as Word, "a.docx.bak" as
    // PDF.
    if (QFileInfo(path).suffix().compare(u"docx", Qt::CaseInsensitive) != 0)
        return writeReportPdf(path, document, cancelled);
    writeReportDocx(path, document); // a fraction of a second even for the longest storm
    return true;
}

bool writeReportWithProgress(QWidget* window, const QString& path, const ReportDocument& document) {
    std::atomic<bool> cancelled{false};
    QString failure;
    // The worker uses the locals and parameters by reference, which holds because the function
    // waits for the thread before it returns. Exceptions must not leave the thread function, so
    // they are turned into text here.
    QThread* thread = QThread::create([&] {
        try {
            if (!writeReportFile(path, document, &cancelled))
                cancelled = true;
        } catch (const Error& error) {
            failure = error.message();
        } catch (const std::bad_alloc&) {
            failure = outOfMemoryText(QStringLiteral("写入计算书 %1").arg(path));
        }
    });
    // The range 0 to 0 makes the bar a busy indicator, as the writers report no amount done.
    QProgressDialog progress(QStringLiteral("正在写入计算书 %1…").arg(QFileInfo(path).fileName()),
                             QStringLiteral("取消"), 0, 0, window);
    progress.setObjectName(QStringLiteral("DialogReportProgress"));
    progress.setWindowTitle(QStringLiteral("导出计算书"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setMinimumDuration(0);
    progress.hide();
    // Cancelling only sets the flag the PDF writer looks at; the event loop below runs on until
    // the thread has finished. Without its button the dialog cannot be cancelled twice.
    QObject::connect(&progress, &QProgressDialog::canceled, &progress, [&] {
        cancelled = true;
        progress.setLabelText(QStringLiteral("正在取消…"));
        progress.setCancelButton(nullptr);
    });
    QTimer shown;
    shown.setSingleShot(true);
    QObject::connect(&shown, &QTimer::timeout, &progress, &QProgressDialog::show);
    QEventLoop loop;
    // Connected before the start, so that even a very short write ends the loop: the signal comes
    // from the other thread and its quit is queued until exec() runs.
    QObject::connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    // A write finished within 200 ms ends the loop before the dialog appears.
    shown.start(200);
    loop.exec();
    // After wait() the worker no longer touches failure, so it can be read without a lock.
    thread->wait();
    delete thread;
    // Thrown again on the window's thread, where the caller can show it; running out of memory
    // arrives as an Error too.
    if (!failure.isEmpty())
        throw Error(failure);
    return !cancelled;
}

QString askReportPath(QWidget* window, const QString& label, const QString& what) {
    ExportRequest request{ExportKind::Pdf,
                          QStringLiteral("导出计算书"),
                          {exportFilter(ExportKind::Pdf), exportFilter(ExportKind::Docx)},
                          0,
                          exportFileName(label, what, QStringLiteral("pdf"))};
    request.dialogName = QStringLiteral("DialogSave");
    const ExportChoice choice = askExportFile(window, ExportFolders::of(window), request);
    if (choice.path.isEmpty())
        return {};
    QString path = choice.path;
    // A name without either extension gets the chosen type's: "计算书.v2" in Word is "计算书.v2.docx".
    const QString suffix = QFileInfo(path).suffix().toLower();
    // Filter 1 is the second entry of the request's list, Word.
    if (suffix != u"pdf" && suffix != u"docx")
        path += choice.filter == 1 ? QStringLiteral(".docx") : QStringLiteral(".pdf");
    return path;
}

QString exportReportWithDialog(QWidget* window, const QString& label, const QString& what,
                               const ReportBuilder& build) {
    ReportTitleBlocks& blocks = ReportTitleBlocks::of(window);
    ReportTitleBlock block = blocks.last();
    if (!askTitleBlock(window, block))
        return {};
    blocks.setLast(block);
    const QString path = askReportPath(window, label, what);
    if (path.isEmpty())
        return {};
    const QString title = QStringLiteral("导出计算书");
    try {
        // The build is inside the try as well, so its errors reach the same message boxes. The
        // temporary document lives until the write has returned.
        return writeReportWithProgress(window, path, build(block)) ? path : QString();
    } catch (const Error& error) {
        QMessageBox::warning(window, title, error.message());
    } catch (const std::bad_alloc&) {
        QMessageBox::warning(window, title, outOfMemoryText(title));
    }
    return {};
}
