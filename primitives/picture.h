#pragma once

#include "primitives/artwork.h"
#include "primitives/twips.h"

#include <QObject>
#include <QImage>
#include <QRect>
#include <QWidget>

#include <vector>

namespace primitives {

class PictureCanvas;

// A picture laid on the window at a rectangle given in twips: the board, a
// key, a glyph, a switch or an LED. It can be shown or hidden, enabled or
// disabled; a clickable picture emits clicked() when the mouse button is
// pressed and released over it, as a push button does. A hidden or disabled
// picture takes no clicks; a picture that is not clickable lets clicks fall
// through. Pictures stack in the order they are created.
//
// Pictures are not widgets: their canvas paints them all and finds the one a
// click lands on, which keeps a repaint of a few LEDs cheap.
class Picture : public QObject {
    Q_OBJECT
public:
    Picture(PictureCanvas* canvas, const QString& name, const QRect& twips, artwork::Art art, bool clickable);

    // The look while disabled; without it a disabled picture looks as it does enabled.
    void setDisabledArt(artwork::Art art);

    void setVisible(bool visible);
    bool shown() const { return visible_; }
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    bool clickable() const { return clickable_; }
    // Whether the picture hides everything under it.
    bool opaque() const;

    // Where the picture lies on the canvas, in logical pixels.
    const QRect& geometry() const { return geometry_; }

    const QImage& currentImage() const;

signals:
    void clicked();

private:
    PictureCanvas* canvas_;
    QRect geometry_;
    artwork::Art art_;
    artwork::Art disabledArt_;
    bool clickable_;
    bool visible_ = true;
    bool enabled_ = true;
};

// The surface that the pictures lie on: it paints the visible ones in
// stacking order, only where something changed, and hands a click to the
// topmost visible clickable picture under the pointer.
class PictureCanvas : public QWidget {
    Q_OBJECT
public:
    explicit PictureCanvas(QWidget* window);

    void add(Picture* picture) { pictures_.push_back(picture); }

protected:
    // Makes the pictures that show before the window is mapped, so that its
    // first frame is whole and painting it only copies.
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Picture* clickableAt(const QPoint& point) const;

    std::vector<Picture*> pictures_;   // bottom first
    Picture* pressed_ = nullptr;
};

} // namespace primitives
