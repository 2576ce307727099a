/*
 * Checks that a formula panel is saved as a BMP, JPG or PNG picture, both through the save dialog
 * and by calling the naming and writing functions directly. BMP1Click() runs a modal dialog and
 * comes back only when that is closed, so a test must schedule answerSaveDialog() or
 * cancelSaveDialog() before calling it. The helpers then run inside the dialog's event loop. Saved
 * files and errors are reported through two callbacks that fill m_opened and m_errors, and init()
 * renews the panel, the exporter and both lists for each test.
 */
#include "ui/side/formulapictureexport.h"
#include "ui/side/formulapicturename.h"
#include "ui/side/formulapicturewriter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {
// A stand-in for the main window's formula panel: a grey panel with the labels of a typeset formula.
class StandInPanel : public QWidget {
public:
    // The grey background lets tests see whether it is whitened in the picture and put back
    // afterwards. Both labels leave the bottom right corner free, so a pixel there shows
    // background only.
    StandInPanel() {
        resize(228, 42);
        QPalette grey = palette();
        grey.setColor(QPalette::Window, QColor(240, 240, 240));
        setPalette(grey);
        setAutoFillBackground(true);
        auto* left = new QLabel(QStringLiteral("q="), this);
        left->setGeometry(0, 10, 20, 20);
        auto* top = new QLabel(QStringLiteral("2001(1+0.811lgP)"), this);
        top->setGeometry(30, 0, 150, 20);
    }
};

// Drives the save dialog once it is open: chooses the type and types the name.
// scaleText: the scale offered when the dialog opens, where given; scale: the one chosen, 0 for as offered.
void answerSaveDialog(int typeIndex, const QString& path, QString* scaleText = nullptr, int scale = 0) {
    // The zero timer fires once an event loop runs. If no file dialog is the active modal widget
    // by then, the function schedules itself again. Types count from 1 (BMP, JPG, PNG), combo box
    // entries from 0. The lambda copies the pointer scaleText, so the caller's string must live
    // until the dialog has closed.
    QTimer::singleShot(0, [=] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return answerSaveDialog(typeIndex, path, scaleText, scale);
        dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))->setCurrentIndex(typeIndex - 1);
        auto* scales = dialog->findChild<QComboBox*>(QStringLiteral("ComboBoxPictureScale"));
        if (scaleText)
            *scaleText = scales ? scales->currentText() : QString();
        // Looked up by the number stored with the entry, not by its text: scale 2 finds the entry
        // shown as 2×.
        if (scales && scale)
            scales->setCurrentIndex(scales->findData(scale));
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        edit->setText(path);
        QTest::keyClick(edit, Qt::Key_Return);
        // A name the dialog itself refuses leaves it open: end it like a cancel rather than hang.
        QPointer<QFileDialog> stillOpen(dialog);
        // The dialog may be gone by the time this fires, and the QPointer is null in that case.
        QTimer::singleShot(500, [stillOpen] {
            if (stillOpen && stillOpen->isVisible())
                stillOpen->reject();
        });
    });
}

// Both results are written while BMP1Click() is still blocked in the dialog, so the caller may
// pass pointers to its locals. They have to be read before reject() closes the dialog.
void cancelSaveDialog(QString* proposedName, QString* proposedFilter) {
    QTimer::singleShot(0, [=] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return cancelSaveDialog(proposedName, proposedFilter);
        *proposedName = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        *proposedFilter = dialog->selectedNameFilter();
        dialog->reject();
    });
}

// Gives fewer bytes when the file is shorter, and an empty array when it cannot be opened, so a
// missing file shows up as a failed comparison in the caller.
QByteArray fileStart(const QString& path, int bytes) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.read(bytes);
}
} // namespace

class TestFormulaPictureExport : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_opened.clear();
        m_errors.clear();
        m_panel = std::make_unique<StandInPanel>();
        m_panel->show();
        m_export = std::make_unique<FormulaPictureExport>(
            m_panel.get(), nullptr, [this](const QUrl& url) { m_opened << url; },
            [this](const QString& message) { m_errors << message; });
        // The helpers find the name field and the combo boxes as child widgets, which exist only
        // in Qt's own dialog and not in a native one.
        m_export->setDialogOptions(QFileDialog::DontUseNativeDialog);
    }
    void cleanup() {
        // The exporter holds a raw pointer to the panel and is therefore destroyed first.
        m_export.reset();
        m_panel.reset();
    }

    void proposesNameAndType_data() {
        QTest::addColumn<QString>("province");
        QTest::addColumn<QString>("city");
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("filter");
        QTest::newRow("Beijing, BMP command") << QStringLiteral("北京") << QStringLiteral("北京") << 1
                                              << QStringLiteral("暴雨强度公式(北京-北京-公式一 自定义).bmp")
                                              << QStringLiteral("位图文件 (*.bmp)");
        // Empty province and city leave their hyphens standing, hence the "--" in the name.
        QTest::newRow("no calculation run yet")
            << QString() << QString() << 1 << QStringLiteral("暴雨强度公式(--公式一 自定义).bmp")
            << QStringLiteral("位图文件 (*.bmp)");
        // A slash would split the name into a folder and a file, so it is expected as its
        // full-width form.
        QTest::newRow("characters a file name may not hold")
            << QStringLiteral("广东") << QStringLiteral("a/b") << 1
            << QStringLiteral("暴雨强度公式(广东-a／b-公式一 自定义).bmp")
            << QStringLiteral("位图文件 (*.bmp)");
        QTest::newRow("PNG command preselects PNG")
            << QStringLiteral("北京") << QStringLiteral("北京") << 3
            << QStringLiteral("暴雨强度公式(北京-北京-公式一 自定义).png")
            << QStringLiteral("PNG文件 (*.png)");
    }
    void proposesNameAndType() {
        QFETCH(QString, province);
        QFETCH(QString, city);
        QFETCH(int, tag);
        QFETCH(QString, name);
        QFETCH(QString, filter);
        QString proposedName, proposedFilter;
        cancelSaveDialog(&proposedName, &proposedFilter);
        m_export->BMP1Click(tag, province, city, QStringLiteral("公式一 自定义"));
        QCOMPARE(proposedName, name);
        QCOMPARE(proposedFilter, filter);
        QVERIFY(m_opened.isEmpty()); // cancelled: nothing written, nothing opened
    }

    // The command's tag 2 only preselects JPG. The type chosen in the dialog is 3, so the typed
    // a.jpg has to become a.png in both name and content, with no a.jpg left beside it.
    void extensionFollowsTheSelectedType() {
        QTemporaryDir dir;
        answerSaveDialog(3, dir.filePath(QStringLiteral("a.jpg")));
        m_export->BMP1Click(2, QStringLiteral("北京"), QStringLiteral("北京"), QStringLiteral("公式一"));

        const QString written = dir.filePath(QStringLiteral("a.png"));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("a.jpg"))));
        QCOMPARE(fileStart(written, 8), QByteArray("\x89PNG\r\n\x1a\n", 8));
        const QImage image(written);
        QCOMPARE(image.size(), m_panel->size());
        QVERIFY(!image.hasAlphaChannel());
        // No label covers this corner. The panel is grey there on screen, so white proves that the
        // picture gets a background of its own.
        QCOMPARE(image.pixelColor(image.width() - 1, image.height() - 1), QColor(Qt::white));
        QCOMPARE(m_opened, QList<QUrl>{QUrl::fromLocalFile(written)});
        QVERIFY(m_errors.isEmpty());
    }

    // The name consists of three spaces. It must leave the folder empty and open nothing.
    void blankNameSavesNothing() {
        QTemporaryDir dir;
        answerSaveDialog(1, dir.filePath(QStringLiteral("   ")));
        m_export->BMP1Click(1, QStringLiteral("北京"), QStringLiteral("北京"), QStringLiteral("公式一"));
        QVERIFY(m_opened.isEmpty());
        QVERIFY(QDir(dir.path()).isEmpty());
    }

    void writesEachFormat_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("magic");
        QTest::newRow("BMP") << QStringLiteral("f.bmp") << QByteArray("BM");
        QTest::newRow("JPG") << QStringLiteral("f.jpg") << QByteArray("\xff\xd8\xff", 3);
        QTest::newRow("PNG") << QStringLiteral("f.png") << QByteArray("\x89PNG", 4);
    }
    void writesEachFormat() {
        QFETCH(QString, name);
        QFETCH(QByteArray, magic);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        QVERIFY(SaveFormulaPicture(m_panel.get(), path));
        // The first 4096 bytes are enough for the header checks below, which look at fixed offsets
        // or search for a marker.
        const QByteArray bytes = fileStart(path, 4096);
        QVERIFY(bytes.startsWith(magic));
        QCOMPARE(QImage(path).size(), m_panel->size());
        // A BMP has a 14-byte file header, and the depth lies 14 bytes into the header after it,
        // at 28. It is stored low byte first, so one byte is enough for 24.
        if (name.endsWith(QLatin1String(".bmp")))
            QCOMPARE(int(quint8(bytes.at(28))), 24); // bits per pixel
        if (name.endsWith(QLatin1String(".jpg")))
            QVERIFY(bytes.contains(QByteArray("\xff\xc0", 2))); // baseline frame, not progressive
        // Offset 25 is the 8-byte signature, 4 bytes of length, 4 of chunk type, 8 of width and
        // height and 1 of bit depth.
        if (name.endsWith(QLatin1String(".png")))
            QCOMPARE(int(bytes.at(25)), 2); // colour type RGB, no alpha
    }

    void failedWriteReportsAndRestoresPanel() {
        // Noted before the export, because the panel must have its own colour again even when the
        // write fails.
        const QColor normal = m_panel->palette().color(QPalette::Window);
        // /proc takes no new files, even for root (a read-only folder does not stop root).
        answerSaveDialog(3, QStringLiteral("/proc/pluvane-test.png"));
        m_export->BMP1Click(3, QStringLiteral("北京"), QStringLiteral("北京"), QStringLiteral("公式一"));
        QCOMPARE(m_errors.size(), 1);
        QVERIFY(m_errors.constFirst().contains(QStringLiteral("/proc/pluvane-test.png")));
        QVERIFY(m_opened.isEmpty());
        QCOMPARE(m_panel->palette().color(QPalette::Window), normal);
        QVERIFY(m_panel->autoFillBackground());
    }

    // The typed b.jpg does not exist, so the dialog itself has nothing to ask about. Only after
    // type 3 turns the name into b.png does it meet an existing file, and the question must come
    // then. Cancelling it has to leave the old content alone.
    void replacedExtensionAsksBeforeOverwriting() {
        QTemporaryDir dir;
        const QString existing = dir.filePath(QStringLiteral("b.png"));
        QFile file(existing);
        file.open(QIODevice::WriteOnly);
        file.write("keep");
        file.close();
        answerSaveDialog(3, dir.filePath(QStringLiteral("b.jpg")));
        // The delay lets the file dialog be answered first. By then the question should be the
        // active modal widget.
        QTimer::singleShot(200, [] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box)
                box->button(QMessageBox::Cancel)->click();
        });
        m_export->BMP1Click(2, QStringLiteral("北京"), QStringLiteral("北京"), QStringLiteral("公式一"));
        // Asks for more than the four bytes written, so that longer content would be noticed too.
        QCOMPARE(fileStart(existing, 10), QByteArray("keep"));
        QVERIFY(m_opened.isEmpty());
    }

    // Drawn at the scale, not the screen's picture enlarged: the same as the panel painting itself on that
    // many pixels, finer than the 1× picture blown up, and stating the finer resolution for print.
    void scaledPictureIsDrawnAtTheScale_data() {
        QTest::addColumn<int>("scale");
        QTest::newRow("2×") << 2;
        QTest::newRow("4×") << 4;
    }
    void scaledPictureIsDrawnAtTheScale() {
        QFETCH(int, scale);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("f.png"));
        QVERIFY(SaveFormulaPicture(m_panel.get(), path, scale));
        // QImage comparison also looks at the format, so all pictures compared here are brought to
        // RGB888.
        const QImage image = QImage(path).convertToFormat(QImage::Format_RGB888);
        QCOMPARE(image.size(), m_panel->size() * scale);
        // The same panel saved at the default scale, as the reference for resolution and
        // sharpness.
        const QImage single = [&] {
            const QString singlePath = dir.filePath(QStringLiteral("one.png"));
            SaveFormulaPicture(m_panel.get(), singlePath);
            return QImage(singlePath);
        }();
        // Resolutions are whole numbers of dots per metre. A rounding error in the 1× value is
        // multiplied by the scale, so the allowed difference grows with it.
        QVERIFY(qAbs(image.dotsPerMeterX() - single.dotsPerMeterX() * scale) <= scale);

        // A second panel that is white from the start, to paint the expected picture without the
        // exporter's code.
        StandInPanel white;
        QPalette palette = white.palette();
        palette.setColor(QPalette::Window, Qt::white);
        white.setPalette(palette);
        QImage drawn(white.size() * scale, QImage::Format_RGB888);
        drawn.fill(Qt::white);
        // With the ratio set, the painter still works in the panel's 228x42 units but fills every
        // pixel: at 2× that is 456x84. Text is thus laid out as at 1× and drawn finer.
        drawn.setDevicePixelRatio(scale);
        white.render(&drawn);
        drawn.setDevicePixelRatio(1);
        QCOMPARE(image, drawn);

        const QImage enlarged = single.scaled(image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                    .convertToFormat(QImage::Format_RGB888);
        QVERIFY(image != enlarged);
        // Sharp text: edges go from paper to ink within a pixel or two, not over a blur `scale` wide.
        auto inkPixels = [](const QImage& picture) {
            // Counts clearly dark pixels. Smooth enlargement spreads thin strokes into mid greys
            // above the limit, so text truly drawn at the scale must have more of them.
            int ink = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    ink += qGray(picture.pixel(x, y)) < 96;
            return ink;
        };
        QVERIFY2(inkPixels(image) > inkPixels(enlarged), qPrintable(QString::number(inkPixels(image))));
    }

    // The dialog offers 1×, 2× and 4×; the one chosen is offered first for the rest of the session.
    void dialogOffersTheScaleAndKeepsIt() {
        QTemporaryDir dir;
        QString offered;
        // The offered text is read before 2 is chosen, so it shows what a new exporter starts
        // with.
        answerSaveDialog(3, dir.filePath(QStringLiteral("a.png")), &offered, 2);
        m_export->BMP1Click(3, QStringLiteral("北京"), QStringLiteral("北京"), QStringLiteral("公式一"));
        QCOMPARE(offered, QStringLiteral("1×"));
        QCOMPARE(QImage(dir.filePath(QStringLiteral("a.png"))).size(), m_panel->size() * 2);
        QCOMPARE(m_export->scale(), 2);

        // No scale is passed this time, so the dialog is left as it opens. The doubled size of
        // b.bmp then shows that the remembered scale is really applied and not merely displayed,
        // even for another file type.
        answerSaveDialog(1, dir.filePath(QStringLiteral("b.bmp")), &offered);
        m_export->BMP1Click(1, QStringLiteral("北京"), QStringLiteral("北京"), QStringLiteral("公式一"));
        QCOMPARE(offered, QStringLiteral("2×"));
        QCOMPARE(QImage(dir.filePath(QStringLiteral("b.bmp"))).size(), m_panel->size() * 2);
    }

    // Only the half-width "<" has to change. Spaces and the full-width brackets are valid in a
    // file name and stay, and type 2 gives .jpg.
    void catalogueTitleWithConditionMakesAValidName() {
        QCOMPARE(defaultFormulaPictureName(QStringLiteral("广东"), QStringLiteral("深圳（东部流域和水系）"),
                                           QStringLiteral("公式二 2024 东部 区间 P<10"), 2),
                 QStringLiteral("暴雨强度公式(广东-深圳（东部流域和水系）-公式二 2024 东部 区间 P＜10).jpg"));
    }

    void extensionReplacement_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("result");
        QTest::newRow("upper-case extension replaced") << "/x/a.JPG" << 2 << "/x/a.jpg";
        QTest::newRow("no extension appended") << "/x/a" << 1 << "/x/a.bmp";
        // The search for an extension must stop at the last slash. Cutting at the last dot of the
        // whole path would turn /x.y/a into /x.png.
        QTest::newRow("dot in folder name kept") << "/x.y/a" << 3 << "/x.y/a.png";
        QTest::newRow("only the last extension") << "/x/a.b.jpg" << 3 << "/x/a.b.png";
    }
    void extensionReplacement() {
        QFETCH(QString, chosen);
        QFETCH(int, type);
        QFETCH(QString, result);
        QCOMPARE(withPictureTypeExtension(chosen, type), result);
    }

private:
    std::unique_ptr<StandInPanel> m_panel;
    // Declared after m_panel and so destroyed before it, the same order as in cleanup().
    std::unique_ptr<FormulaPictureExport> m_export;
    QList<QUrl> m_opened;
    QStringList m_errors;
};

QTEST_MAIN(TestFormulaPictureExport)
#include "tst_formulapictureexport.moc"
