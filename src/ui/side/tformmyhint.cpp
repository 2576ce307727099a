/*
 * Holds the help pictures in one dialog and shows one at a time. The constructor loads them
 * hidden, choosePicture() reveals the one with the wanted tag, and SpeedButton1Click() then runs
 * the dialog until a click on the picture closes it.
 */
#include "ui/side/tformmyhint.h"

#include "ui/side/clickablepicture.h"

#include <QPixmap>

namespace {
constexpr int PictureCount = 5;
} // namespace

TFormMyHint::TFormMyHint(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("FormMyHint"));
    for (int tag = 1; tag <= PictureCount; ++tag) {
        auto* picture = new ClickablePicture(tag, QPixmap(QStringLiteral(":/help/%1.png").arg(tag)), this);
        picture->setObjectName(QStringLiteral("Image%1").arg(tag));
        picture->hide();
        connect(picture, &ClickablePicture::clicked, this, &TFormMyHint::Image1Click);
        m_pictures << picture;
    }
}

ClickablePicture* TFormMyHint::picture(int tag) const {
    for (ClickablePicture* picture : m_pictures)
        if (picture->tag() == tag)
            return picture;
    return nullptr;
}

void TFormMyHint::choosePicture(int tag, const QString& buttonCaption) {
    // Cuts the last character whatever it is; for an empty caption left(-1) returns the whole,
    // still empty, string.
    setWindowTitle(buttonCaption.left(buttonCaption.size() - 1));
    ClickablePicture* chosen = nullptr;
    for (ClickablePicture* picture : m_pictures) {
        picture->hide();
        if (picture->tag() == tag)
            chosen = picture;
    }
    // An unknown tag leaves the pictures hidden and the window size unchanged.
    if (!chosen)
        return;
    setFixedSize(chosen->size()); // a fixed dialog border: the user does not resize it
    chosen->move(0, 0);
    chosen->show();
    chosen->raise();
}

void TFormMyHint::SpeedButton1Click(int tag, const QString& buttonCaption) {
    choosePicture(tag, buttonCaption);
    exec();
}

void TFormMyHint::Image1Click() {
    close();
}
