#include "ui/side/formulapicturewriter.h"
#include "core/fileerrortext.h"

#include "core/atomicfile.h"
#include "core/error.h"

#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPalette>
#include <QSaveFile>
#include <QWidget>

namespace {
// Puts the panel on white for the capture and back on its own background when it goes out of scope.
class WhitePanelScope {
public:
    explicit WhitePanelScope(QWidget* panel)
        : m_panel(panel), m_palette(panel->palette()), m_autoFill(panel->autoFillBackground()),
          m_ownPalette(panel->testAttribute(Qt::WA_SetPalette)) {
        QPalette white = m_palette;
        white.setColor(QPalette::Window, Qt::white);
        m_panel->setPalette(white);
        m_panel->setAutoFillBackground(true);
    }
    ~WhitePanelScope() {
        m_panel->setAutoFillBackground(m_autoFill);
        if (m_ownPalette)
            m_panel->setPalette(m_palette);
        else
            m_panel->setPalette(QPalette()); // back to the inherited palette, not a frozen copy of it
        m_panel->update();
    }
    WhitePanelScope(const WhitePanelScope&) = delete;
    WhitePanelScope& operator=(const WhitePanelScope&) = delete;

private:
    QWidget* m_panel;
    QPalette m_palette;
    bool m_autoFill;
    bool m_ownPalette;
};

QImage capturePanel(QWidget* panel, int scale) {
    QImage image(panel->size() * scale, QImage::Format_RGB888);
    image.fill(Qt::white);
    // The panel paints itself at the scale, as on a screen of that many pixels per point.
    image.setDevicePixelRatio(scale);
    panel->render(&image);
    image.setDevicePixelRatio(1);
    image.setDotsPerMeterX(image.dotsPerMeterX() * scale);
    image.setDotsPerMeterY(image.dotsPerMeterY() * scale);
    return image;
}

// Format name for QImageWriter and the options of each type.
void configureWriter(QImageWriter& writer, const QString& upperExtension) {
    if (upperExtension == QLatin1String("BMP")) {
        writer.setFormat("bmp");
    } else if (upperExtension == QLatin1String("JPG")) {
        writer.setFormat("jpeg");
        writer.setQuality(90);
        writer.setProgressiveScanWrite(false);
    } else if (upperExtension == QLatin1String("PNG")) {
        writer.setFormat("png");
    } else {
        throw Error(QStringLiteral("不支持的图片格式：%1").arg(upperExtension));
    }
}

void writeImage(const QImage& image, const QString& fileName) {
    QSaveFile file(fileName);
    QImageWriter writer;
    configureWriter(writer, QFileInfo(fileName).suffix().toUpper());
    if (!file.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("无法创建文件 %1。%2").arg(fileName, fileErrorText(file, true)));
    writer.setDevice(&file);
    // A full disk fails the writer's own writes: the file knows why, the writer only that it failed.
    if (!writer.write(image))
        throw Error(QStringLiteral("无法写入文件 %1。%2")
                        .arg(fileName, file.error() != QFileDevice::NoError ? fileErrorText(file, true)
                                                                            : writer.errorString()));
    if (!commitWhole(file))
        throw Error(QStringLiteral("无法写入文件 %1。%2").arg(fileName, fileErrorText(file, true)));
}
} // namespace

bool SaveFormulaPicture(QWidget* panel, const QString& fileName, int scale) {
    QImage image;
    {
        const WhitePanelScope white(panel);
        image = capturePanel(panel, scale);
    }
    writeImage(image, fileName);
    return true;
}
