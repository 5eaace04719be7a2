#pragma once

#include <QPixmap>
#include <QRect>
#include <QWidget>

namespace panel {

// A picture laid on the window at a rectangle given in twips: the board, a
// key, a glyph, a switch or an LED. It can be shown or hidden, enabled or
// disabled; a clickable picture emits clicked() when the mouse button is
// released over it, as a push button does. A hidden or disabled picture takes
// no clicks; a picture that is not clickable lets clicks fall through.
// Pictures stack in the order they are created.
class Picture : public QWidget {
    Q_OBJECT
public:
    Picture(QWidget* parent, const QString& name, const QRect& twips, QPixmap pixmap, bool clickable);

    // The look while disabled; without it a disabled picture looks as it does enabled.
    void setDisabledPixmap(QPixmap pixmap);

    // Whether the picture is set visible, whether or not the window is shown yet.
    bool shown() const { return isVisibleTo(parentWidget()); }

    const QRect& twips() const { return twips_; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QRect twips_;
    QPixmap pixmap_;
    QPixmap disabledPixmap_;
    bool pressed_ = false;
};

// The rectangle in logical pixels of a rectangle given in twips.
QRect twipsToPixels(const QRect& twips);

} // namespace panel
