#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

class QLabel;

// BalloonHint1: a small frameless popup pointing up at a box that failed its check, with the error icon
// and one line of text; it hides itself after 5000 ms. It never takes a click or the focus.
class ErrorBalloon : public QWidget {
    Q_OBJECT

public:
    explicit ErrorBalloon(QWidget* window);

    // Shows text under target's rectangle, the pointer at the rectangle, for hideAfterMs.
    void showFor(QWidget* target, const QString& text, int hideAfterMs = 5000);
    QString text() const;
    // The box the balloon names (null once it is gone); the balloon hides when that box is valid again.
    QWidget* target() const { return m_target; }
    void hideFor(const QWidget* target);

    // ImageList1's only picture: a 16 × 16 red disc with a white cross.
    static QPixmap errorIcon();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_icon;
    QLabel* m_text;
    QTimer m_hideTimer;
    QPointer<QWidget> m_target;
};
