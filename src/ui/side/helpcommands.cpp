/*
 * Runs the help commands: it shows the parameter pictures and the About box, and hands the
 * manual's file and the group's address to the opener given at construction. Each window is made
 * by its accessor on first request and then reused, so the commands go through helpWindow() and
 * aboutBox() rather than the pointers.
 */
#include "ui/side/helpcommands.h"

#include "buildsettings.h"
#include "ui/side/manualfinder.h"
#include "ui/side/tformabout.h"
#include "ui/side/tformmyhint.h"

HelpCommands::HelpCommands(QWidget* mainWindow, QString programFolder, DesktopOpener opener, QObject* parent)
    : QObject(parent), m_mainWindow(mainWindow), m_programFolder(std::move(programFolder)),
      m_open(std::move(opener)) {}

// The About box has no owner window (it stays in front of everything), so it is freed here.
HelpCommands::~HelpCommands() {
    delete m_aboutBox;
}

TFormMyHint* HelpCommands::helpWindow() {
    // The main window owns this dialog and may destroy it first; the QPointer then reads null
    // instead of dangling.
    if (!m_helpWindow)
        m_helpWindow = new TFormMyHint(m_mainWindow);
    return m_helpWindow;
}

TFormAbout* HelpCommands::aboutBox() {
    if (!m_aboutBox)
        m_aboutBox = new TFormAbout(QString::fromUtf8(BuildSettings::VendorWebAddress), m_open);
    return m_aboutBox;
}

void HelpCommands::SpeedButton1Click(int tag, const QString& buttonCaption) {
    helpWindow()->SpeedButton1Click(tag, buttonCaption);
}

bool HelpCommands::Menu_help1Click() {
    const QString manual = findManual(m_programFolder);
    if (manual.isEmpty())
        return false;
    m_open(QUrl::fromLocalFile(manual));
    return true;
}

void HelpCommands::Menu_AddQQClick() {
    m_open(QUrl(QString::fromUtf8(BuildSettings::GroupJoinAddress)));
}

void HelpCommands::ShowAboutBox(const QString& version, const QString& formulaCount,
                                const QString& updateDate, const QString& coverage) {
    TFormAbout* box = aboutBox();
    // The box is filled before exec(), which returns only once it is closed.
    box->setValues(version, formulaCount, updateDate);
    box->setCoverage(coverage);
    box->exec();
}
