#pragma once

#include "ui/side/errorreporter.h"
#include "ui/side/tformareadefine.h"

#include <QObject>
#include <QPointer>

// Owns the area window for the main window: creates it on first need, shows a province's picture, keeps it
// glued to the main window's right edge and destroys it when the option is turned off.
class AreaWindowKeeper : public QObject {
    Q_OBJECT
public:
    AreaWindowKeeper(QWidget* mainWindow, ErrorReporter reportError, QObject* parent = nullptr);
    ~AreaWindowKeeper() override;

    // basePath: the program folder, "res/" and the province, without extension. Tries ".jpg", ".png", ".gif",
    // ".bmp" in that order; no file hides the window. A picture that cannot be decoded is reported, window
    // hidden.
    void ShowAreaPicture(const QString& basePath);
    // Shows fileName when it exists; false when it does not. Throws Error when it cannot be decoded.
    bool LoadAreaPicture(const QString& fileName);
    // The option's new check state; basePath as for ShowAreaPicture, for the selected province.
    void menu_ShowAreaDefineClick(bool checked, const QString& basePath);

    TFormAreaDefine* window() const { return m_window; }
    void placeBesideMainWindow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_mainWindow;
    ErrorReporter m_reportError;
    QPointer<TFormAreaDefine> m_window;
};
