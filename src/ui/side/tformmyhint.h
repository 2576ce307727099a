#pragma once

#include <QDialog>
#include <QList>

class ClickablePicture;

// The help picture of one calculation parameter, opened from the parameter's caption button.
class TFormMyHint : public QDialog {
    Q_OBJECT
public:
    explicit TFormMyHint(QWidget* owner);

    // Caption without its trailing colon, the picture of that Tag alone, the window sized to it; then modal.
    void SpeedButton1Click(int tag, const QString& buttonCaption);
    // The same without showing: what SpeedButton1Click does before it runs the window.
    void choosePicture(int tag, const QString& buttonCaption);

    ClickablePicture* picture(int tag) const;

public slots:
    void Image1Click();

private:
    QList<ClickablePicture*> m_pictures;
};
