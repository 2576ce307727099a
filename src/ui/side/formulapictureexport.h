#pragma once

#include "ui/side/desktopopener.h"
#include "ui/side/errorreporter.h"

#include <QFileDialog>
#include <QObject>
#include <QPointer>

// The six "保存公式图片" commands: asks for a file name and a scale, writes the formula panel as a picture
// and opens it. The main window keeps one and calls BMP1Click from its own BMP1Click slot with the command's
// Tag.
class FormulaPictureExport : public QObject {
    Q_OBJECT
public:
    // panel: PanelFormula; dialogParent: the main window.
    FormulaPictureExport(QWidget* panel, QWidget* dialogParent, DesktopOpener opener,
                         ErrorReporter reportError, QObject* parent = nullptr);

    // Tag 1 BMP, 2 JPG, 3 PNG; province and city of the last calculation run, the formula chooser's text.
    void BMP1Click(int tag, const QString& province, const QString& city, const QString& formulaEntry);

    // Options added to the save dialog's own (Qt's dialog, which asks before a file is replaced).
    void setDialogOptions(QFileDialog::Options options) { m_dialogOptions = options; }

    // The scale the dialog offers first: the one last saved at, for the session.
    int scale() const { return m_scale; }

private:
    struct Choice {
        QString fileName;
        int typeIndex = 0;
        int scale = 1;
    };
    Choice askFileName(const QString& proposedName, int typeIndex);
    bool confirmReplacingOther(const QString& fileName) const;

    QPointer<QWidget> m_panel;
    QPointer<QWidget> m_dialogParent;
    DesktopOpener m_open;
    ErrorReporter m_reportError;
    QFileDialog::Options m_dialogOptions;
    int m_scale = 1;
};
