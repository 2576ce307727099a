#pragma once

#include "ui/main/tformstormcalc.h"

#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

// A catalogue as CSV texts (header row first), built into an encrypted file by catalogue-build.
struct CatalogueTexts {
    QString options;
    QString storm;
    QString autocity;
    QString substorm;
};

// The fixture catalogue: 北京 (the worked example and a second formula), 重庆 (table lookup), 广东 with
// 广州 (21 formulas) and 深圳 (interpolation), 海南 (one formula, deleted by the user file), 江苏 苏州
// (periods).
CatalogueTexts fixtureCatalogue();

// One isolated world per test: program folder, config folder (XDG_CONFIG_HOME), temporary folder (TMPDIR).
class WindowWorld {
public:
    WindowWorld();
    ~WindowWorld();

    bool ok() const { return m_root.isValid(); }
    QString programFolder() const { return m_root.path() + QStringLiteral("/program/"); }
    QString settingsPath() const;
    QString tempFolder() const { return m_root.path() + QStringLiteral("/tmp/"); }
    QStringList catalogueCopies() const;
    // Builds the catalogue file; returns its path (empty on failure, with the tool's output in the log).
    QString buildCatalogue(const CatalogueTexts& texts, const QByteArray& password = {});
    void writeUserFormulaFile(const QStringList& lines);
    // The window's setup over this world's program folder and the given catalogue file.
    WindowSetup setupFor(const QString& cataloguePath) const;
    std::unique_ptr<TFormStormCalc> createWindow(const QString& cataloguePath);

private:
    QTemporaryDir m_root;
    QByteArray m_oldConfig;
    QByteArray m_oldTemp;
};

// Records and closes every modal message box that appears while it lives (clicking its first button).
class MessageBoxCloser : public QObject {
    Q_OBJECT

public:
    MessageBoxCloser();
    struct Seen {
        QString caption;
        QString text;
        int icon = 0;
    };
    QList<Seen> seen;

private:
    void closeOpenBox();
    QTimer m_timer;
};

// The memo's lines.
QStringList memoLines(const TFormStormCalc& window);
