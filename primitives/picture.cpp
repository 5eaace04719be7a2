/*
 * Each picture registers with its canvas when it is built and asks the canvas to repaint its
 * rectangle whenever its look changes. The canvas keeps pictures in creation order, bottom first.
 * It paints each exposed rectangle separately, skips everything beneath the topmost opaque picture
 * that covers it, and copies only the exposed part of each image. A press remembers the topmost
 * enabled clickable picture under the pointer; a left release over that same picture, still
 * enabled, emits its clicked().
 */
#include "primitives/picture.h"


#include <QMouseEvent>
#include <QPainter>

namespace primitives {

Picture::Picture(PictureCanvas* canvas, const QString& name, const QRect& twips, artwork::Art art, bool clickable)
    : QObject(canvas),
      canvas_(canvas),
      geometry_(twipsToPixels(twips)),
      art_(std::move(art)),
      clickable_(clickable)
{
    setObjectName(name);
    // Puts this picture on top of every picture created before it.
    canvas_->add(this);
}

void Picture::setDisabledArt(artwork::Art art)
{
    disabledArt_ = std::move(art);
    // Only a disabled picture shows its disabled art, so only then does the change need a repaint.
    if (!enabled_)
        canvas_->update(geometry_);
}

void Picture::setVisible(bool visible)
{
    if (visible_ == visible)
        return;
    visible_ = visible;
    canvas_->update(geometry_);
}

void Picture::setEnabled(bool enabled)
{
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    // Without disabled art the look does not depend on enabled_, so no repaint is needed.
    if (!disabledArt_.isNull())
        canvas_->update(geometry_);
}

const QImage& Picture::currentImage() const
{
    return (!enabled_ && !disabledArt_.isNull()) ? disabledArt_.image() : art_.image();
}

bool Picture::opaque() const
{
    // Opaque only when both looks are, since either may be shown.
    return art_.opaque() && (disabledArt_.isNull() || disabledArt_.opaque());
}

PictureCanvas::PictureCanvas(QWidget* window) : QWidget(window)
{
    setObjectName(QStringLiteral("PictureCanvas"));
    setGeometry(window->rect());
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void PictureCanvas::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    for (const Picture* picture : pictures_)
        if (picture->shown())
            picture->currentImage();
}

void PictureCanvas::paintEvent(QPaintEvent* event)
{
    // The board covers the whole canvas, so nothing else needs clearing.
    QPainter painter(this);
    for (const QRect& area : event->region()) {
        // Start from the topmost opaque picture that covers the area: what
        // lies under it cannot be seen.
        // The bottom picture is always painted, so it need not be asked.
        auto first = pictures_.rend();
        // With [board, key, LED] and an opaque key containing the area, painting starts at the
        // key. When nothing is found it starts at the board.
        for (auto it = pictures_.rbegin(); it + 1 < pictures_.rend(); ++it) {
            if ((*it)->shown() && (*it)->geometry().contains(area) && (*it)->opaque()) {
                first = it;
                break;
            }
        }
        // first.base() points one past the picture found, so std::prev gives that picture itself.
        const auto from = first == pictures_.rend() ? pictures_.begin() : std::prev(first.base());
        for (auto it = from; it != pictures_.end(); ++it) {
            const Picture* picture = *it;
            const QRect& place = picture->geometry();
            if (!picture->shown() || !place.intersects(area))
                continue;
            // Copy only the exposed part of the picture; whole-pixel
            // rectangles keep the copy on the fast blit path.
            const QImage& image = picture->currentImage();
            // These are image pixels per logical pixel, 2 for a density-2 image: a 5-pixel strip
            // exposed at x 3 of the place copies source x 6..16.
            const qreal sx = image.width() / static_cast<qreal>(place.width());
            const qreal sy = image.height() / static_cast<qreal>(place.height());
            const QRect part = area & place;
            const QRect s = part.translated(-place.topLeft());
            painter.drawImage(part, image,
                               QRect(qRound(s.x() * sx), qRound(s.y() * sy), qRound(s.width() * sx),
                                     qRound(s.height() * sy)));
        }
    }
}

Picture* PictureCanvas::clickableAt(const QPoint& point) const
{
    // Searches top first, so the uppermost match wins.
    for (auto it = pictures_.rbegin(); it != pictures_.rend(); ++it)
        if ((*it)->clickable() && (*it)->shown() && (*it)->geometry().contains(point))
            return *it;
    return nullptr;
}

void PictureCanvas::mousePressEvent(QMouseEvent* event)
{
    // Each press clears the previous target; a press of another button, or on no enabled clickable
    // picture, leaves none.
    pressed_ = nullptr;
    if (event->button() == Qt::LeftButton) {
        Picture* picture = clickableAt(event->position().toPoint());
        if (picture && picture->isEnabled())
            pressed_ = picture;
    }
    event->accept();
}

void PictureCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    Picture* picture = pressed_;
    pressed_ = nullptr;
    event->accept();
    // The release must land on the same picture while it is still enabled, so dragging off the
    // picture before releasing cancels the click.
    if (picture && event->button() == Qt::LeftButton && picture->isEnabled()
        && clickableAt(event->position().toPoint()) == picture)
        emit picture->clicked();
}

} // namespace primitives
