#pragma once

#include "ui/side/desktopopener.h"

#include <QObject>
#include <QPointer>

class TFormAbout;
class TFormMyHint;

// The commands of the "帮助(&H)" menu and the parameters' caption buttons. The main window keeps one and
// calls these from its own slots of the same names; the help window and About box are created on first use
// and kept.
class HelpCommands : public QObject {
    Q_OBJECT
public:
    // programFolder: the folder of the running program, where the manual lies.
    HelpCommands(QWidget* mainWindow, QString programFolder, DesktopOpener opener, QObject* parent = nullptr);
    ~HelpCommands() override;

    void SpeedButton1Click(int tag, const QString& buttonCaption);
    // Opens the first manual of the program folder; false when there is none (nothing is shown then).
    bool Menu_help1Click();
    void Menu_AddQQClick();
    void ShowAboutBox(const QString& version, const QString& formulaCount, const QString& updateDate,
                      const QString& coverage = QString());

    TFormMyHint* helpWindow();
    TFormAbout* aboutBox();

private:
    QPointer<QWidget> m_mainWindow;
    QString m_programFolder;
    DesktopOpener m_open;
    QPointer<TFormMyHint> m_helpWindow;
    QPointer<TFormAbout> m_aboutBox;
};
