/*
 * Runs one save command from the proposed name to the opened picture. BMP1Click asks for path,
 * type and scale through askFileName, corrects the extension to the chosen type, and has the panel
 * drawn and written before the file is handed to the opener. An Error from the writing goes to the
 * error reporter, and the file is then not opened. The chosen scale is kept in m_scale and offered
 * by the next dialog.
 */
#include "ui/side/formulapictureexport.h"

#include "core/error.h"
#include "ui/common/exportpath.h"
#include "ui/side/formulapicturename.h"
#include "ui/side/formulapicturewriter.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>

FormulaPictureExport::FormulaPictureExport(QWidget* panel, QWidget* dialogParent, DesktopOpener opener,
                                           ErrorReporter reportError, QObject* parent)
    : QObject(parent), m_panel(panel), m_dialogParent(dialogParent), m_open(std::move(opener)),
      m_reportError(std::move(reportError)) {}

// The tag must be 1 to 3: defaultFormulaPictureName throws for others, and that call stands
// outside the try block.
void FormulaPictureExport::BMP1Click(int tag, const QString& province, const QString& city,
                                     const QString& formulaEntry) {
    const Choice choice = askFileName(defaultFormulaPictureName(province, city, formulaEntry, tag), tag);
    // A cancelled dialog comes back as a default Choice, with an empty name and type 0.
    if (QFileInfo(choice.fileName).fileName().trimmed().isEmpty() || choice.typeIndex == 0)
        return;
    const QString fileName = withPictureTypeExtension(choice.fileName, choice.typeIndex);
    // The dialog asked about the name as typed; a different file that the new extension points at is asked
    // about here.
    if (fileName != choice.fileName && QFileInfo::exists(fileName) && !confirmReplacingOther(fileName))
        return;
    try {
        // Stored before the write, so the choice is offered again even after a failed save.
        m_scale = choice.scale;
        if (SaveFormulaPicture(m_panel, fileName, choice.scale))
            m_open(QUrl::fromLocalFile(fileName));
    } catch (const Error& error) {
        m_reportError(error.message());
    }
}

FormulaPictureExport::Choice FormulaPictureExport::askFileName(const QString& proposedName, int typeIndex) {
    // The main window keeps the folder, so that the next picture goes beside this one.
    ExportFolders& folders =
        ExportFolders::of(m_dialogParent ? static_cast<QObject*>(m_dialogParent.data()) : this);
    // Types count from 1 and dialog filters from 0: tag 2 preselects filter 1, and the return
    // below adds the 1 back.
    ExportRequest request{ExportKind::FormulaPicture, QString(), pictureTypeFilters(), typeIndex - 1,
                          proposedName};
    request.options = m_dialogOptions;
    int scale = m_scale;
    // The combo box writes into the local scale by reference, so the dialog must not outlive this
    // call.
    request.addControls = [&scale](QFileDialog& dialog) {
        auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
        // A dialog without a grid layout goes without the box, and the scale stays at m_scale.
        if (!grid)
            return;
        auto* box = new QComboBox(&dialog);
        box->setObjectName(QStringLiteral("ComboBoxPictureScale"));
        box->setToolTip(QStringLiteral("打印用可选 2× 或 4×：按该倍数重新绘制，文字清晰"));
        for (int each : FormulaPictureScales)
            box->addItem(QStringLiteral("%1×").arg(each), each);
        box->setCurrentIndex(std::max(0, box->findData(scale)));
        QObject::connect(box, &QComboBox::currentIndexChanged, box,
                         [box, &scale] { scale = box->currentData().toInt(); });
        // Read once before adding: the label itself makes the grid a row longer, which would push
        // the box onto the next row.
        const int row = grid->rowCount();
        grid->addWidget(new QLabel(QStringLiteral("比例："), &dialog), row, 0);
        grid->addWidget(box, row, 1);
    };
    const ExportChoice choice = askExportFile(m_dialogParent, folders, request);
    if (choice.path.isEmpty())
        return {};
    return {choice.path, choice.filter + 1, scale};
}

bool FormulaPictureExport::confirmReplacingOther(const QString& fileName) const {
    const auto answer =
        QMessageBox::question(m_dialogParent, QStringLiteral("确认"),
                              QStringLiteral("%1 已存在。\n要替换它吗？").arg(QFileInfo(fileName).fileName()),
                              QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
    return answer == QMessageBox::Ok;
}
