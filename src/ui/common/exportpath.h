#pragma once

#include <QFileDialog>
#include <QMap>
#include <QObject>
#include <QStringList>
#include <functional>

// The kinds of file the windows save; each remembers the folder its last file went to.
enum class ExportKind { Csv, Xlsx, Png, Svg, Pdf, Docx, SwmmInput, PipeNetwork, PipeProject, FormulaPicture };

// Where each kind of file went last, for the save dialogs to start there. One is kept by the outermost
// object of a window (the main window), so that it lasts the session and a window deleted on close finds
// it again when opened anew.
class ExportFolders : public QObject {
    Q_OBJECT
public:
    // defaults: where a dialog starts before anything was saved, the first that exists; Documents, then
    // home, when not given (the working folder is often the program's own).
    explicit ExportFolders(QObject* parent = nullptr, QStringList defaults = {});

    // The folders of the anchor's outermost ancestor, made there on first use.
    static ExportFolders& of(QObject* anchor);

    // The kind's last folder, else lastFolder(); a folder removed since is passed over.
    QString startFolder(ExportKind kind) const;
    // The folder the last file of any kind went to, else the first default that exists.
    QString lastFolder() const;
    // A file of the kind was saved (or opened) at path.
    void remember(ExportKind kind, const QString& path);

private:
    QMap<ExportKind, QString> m_folders;
    QString m_last;
    QStringList m_defaults;
};

// The filter of a kind's save dialog: "CSV 文件 (*.csv)". None for formula pictures, whose dialog offers
// the picture types of their commands.
QString exportFilter(ExportKind kind);

// What a save dialog asks for.
struct ExportRequest {
    ExportKind kind;
    QString title;
    QStringList filters;  // none: the kind's; a name typed without extension gets the chosen one's first
    int filter = 0;       // the filter chosen when the dialog opens
    QString proposedName; // a file name (in the start folder), or a whole path (a file saved before)
    QString dialogName = QStringLiteral("DialogExport"); // the dialog's objectName
    QFileDialog::Options options = {};                   // added to Qt's own dialog
    std::function<void(QFileDialog&)> addControls = {};  // more choices in the dialog, e.g. a picture's scale
};

struct ExportChoice {
    QString path; // empty: cancelled, or a blank name typed
    int filter = -1;
};

// Qt's own save dialog (the same on every desktop, in the program's language, asking in Chinese before a
// file is replaced), started in the kind's folder with the proposed name; the folder is remembered.
ExportChoice askExportFile(QWidget* parent, ExportFolders& folders, const ExportRequest& request);
// The same with the kind's filter and the window's folders; the path chosen, or nothing.
QString askExportPath(QWidget* window, ExportKind kind, const QString& title,
                      const QString& proposedName = {});

// The extension a filter gives a name typed without one: "inp" for "SWMM 输入文本 (*.inp *.txt)", none for
// "(*)".
QString filterSuffix(const QString& filter);
// The proposed name in the folder; a whole path is kept.
QString exportStartPath(const QString& folder, const QString& proposedName);
// A chosen path whose name is blank but for its extension: "   .csv", ".csv".
bool isBlankFileName(const QString& path);
// A file name from a label and what the file holds, with the characters a file system refuses replaced:
// "广东 深圳（东部流域和水系） 按P、t自动选择 强度表 H.csv".
QString exportFileName(const QString& label, const QString& what, const QString& suffix);
