#pragma once

#include <QLabel>

// A picture of the help window: carries its Tag and reports a click.
class ClickablePicture : public QLabel {
    Q_OBJECT
public:
    ClickablePicture(int tag, const QPixmap& picture, QWidget* parent = nullptr);
    int tag() const { return m_tag; }

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_tag;
};
