#pragma once

#include "calc/export/reportdocument.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <functional>

class QWidget;

// The 计算书 of a window, as PDF or Word, the same way in every window.

// The title block the last 计算书 carried, kept by the outermost window (the main window) as the export
// folders are, so that it is typed once and offered again by every window; with a settings file, also the
// next time the program runs (all but the date, which is offered as the day's).
class ReportTitleBlocks : public QObject {
    Q_OBJECT
public:
    explicit ReportTitleBlocks(QObject* parent = nullptr) : QObject(parent) {}
    // The blocks of the anchor's outermost ancestor, made there on first use.
    static ReportTitleBlocks& of(QObject* anchor);

    // Keeps each block entered in the settings file (options.ini), and offers the one kept there: read when
    // first asked for, not while the program starts.
    void rememberIn(const QString& settingsPath);
    const ReportTitleBlock& last();
    void setLast(const ReportTitleBlock& block);

private:
    ReportTitleBlock m_last;
    QString m_settingsPath;
    bool m_read = true; // nothing kept to read until rememberIn
};

// Builds a window's document from the title block entered.
using ReportBuilder = std::function<ReportDocument(const ReportTitleBlock&)>;

// The save dialog of a 计算书: PDF or Word as chosen in the dialog, proposed as "<label> <what>.pdf"; a name
// without either extension gets the chosen type's. Empty when cancelled.
QString askReportPath(QWidget* window, const QString& label, const QString& what);

// Asks for the title block (prefilled with the last one), then for the file (askReportPath), PDF or Word as
// chosen in the dialog, proposed as "<label> <what>.pdf"; builds the document and writes it whole, off the
// window's thread behind a progress dialog with 取消. A failure is shown in a message box. The path written,
// or empty when cancelled or failed.
QString exportReportWithDialog(QWidget* window, const QString& label, const QString& what,
                               const ReportBuilder& build);

// writeReportFile on a thread of its own, the window kept responsive behind a progress dialog shown after
// 0.2 s, whose 取消 stops a PDF between pages. False when cancelled; throws Error as the writers do.
bool writeReportWithProgress(QWidget* window, const QString& path, const ReportDocument& document);

// The widget as it is shown, as PNG, for a figure; empty when it is hidden.
QByteArray widgetPng(QWidget* widget);

// Writes the document as Word when the path ends in .docx, else as PDF, replacing the file whole or leaving
// the old one; false when `cancelled` stopped a PDF. Throws Error naming the file.
bool writeReportFile(const QString& path, const ReportDocument& document,
                     const std::atomic<bool>* cancelled = nullptr);
