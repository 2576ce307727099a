#include "ui/side/areawindowkeeper.h"

#include "core/error.h"
#include "ui/common/screenfit.h"
#include "ui/side/tformareadefine.h"

#include <QEvent>
#include <QFileInfo>
#include <QScreen>
#include <QWidget>

AreaWindowKeeper::AreaWindowKeeper(QWidget* mainWindow, ErrorReporter reportError, QObject* parent)
    : QObject(parent), m_mainWindow(mainWindow), m_reportError(std::move(reportError)) {
    m_mainWindow->installEventFilter(this);
}

AreaWindowKeeper::~AreaWindowKeeper() {
    // The window has no parent that would delete it.
    delete m_window;
}

void AreaWindowKeeper::ShowAreaPicture(const QString& basePath) {
    if (!m_window)
        m_window = new TFormAreaDefine(); // top-level of its own: it must not move inside the main window
    m_window->hide();
    const char* const extensions[] = {".jpg", ".png", ".gif", ".bmp"};
    try {
        for (const char* extension : extensions)
            if (LoadAreaPicture(basePath + QLatin1String(extension)))
                return;
    } catch (const Error& error) {
        // An earlier show may have left it visible, or loading may have failed midway.
        m_window->hide();
        m_reportError(error.message());
    }
}

bool AreaWindowKeeper::LoadAreaPicture(const QString& fileName) {
    if (!QFileInfo(fileName).isFile())
        return false;
    m_window->loadPicture(fileName);
    placeBesideMainWindow();
    m_window->show();
    m_window->raise();
    return true;
}

void AreaWindowKeeper::menu_ShowAreaDefineClick(bool checked, const QString& basePath) {
    if (!m_mainWindow || !m_mainWindow->isVisible())
        return;
    if (checked) {
        ShowAreaPicture(basePath);
    } else if (m_window) {
        delete m_window; // the next show starts again at the compact size
    }
}

void AreaWindowKeeper::placeBesideMainWindow() {
    const QRect outer = m_mainWindow->frameGeometry();
    m_window->move(outer.left() + outer.width(), outer.top());
    // No room on the right (a main window near the screen's edge): on the left when there is room there,
    // else over the main window rather than off screen.
    const QScreen* screen = m_mainWindow->screen();
    if (screen && !screen->availableGeometry().contains(m_window->frameGeometry()) &&
        outer.left() - m_window->width() >= screen->availableGeometry().left())
        m_window->move(outer.left() - m_window->width(), outer.top());
    fitToScreen(*m_window);
}

bool AreaWindowKeeper::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_mainWindow && event->type() == QEvent::Move && m_window && m_window->isVisible())
        placeBesideMainWindow();
    return QObject::eventFilter(watched, event);
}
