/*
 * Converts twips rectangles to pixels and provides Picture, a widget that paints a pixmap scaled
 * to its rectangle. A picture emits clicked when a left-button press and release both happen
 * inside it. A separate pixmap, when set, is painted while the widget is disabled.
 */
#include "panel/picture.h"

#include "panel/hextext.h"

#include <QMouseEvent>
#include <QPainter>

namespace panel {

QRect twipsToPixels(const QRect& twips)
{
    const int left = twipsToPixels(twips.x());
    const int top = twipsToPixels(twips.y());
    // Both edges are converted and then subtracted, so rectangles that share an edge in twips also
    // share it in pixels.
    return QRect(left, top, twipsToPixels(twips.x() + twips.width()) - left,
                 twipsToPixels(twips.y() + twips.height()) - top);
}

Picture::Picture(QWidget* parent, const QString& name, const QRect& twips, QPixmap pixmap, bool clickable)
    : QWidget(parent), twips_(twips), pixmap_(std::move(pixmap))
{
    setObjectName(name);
    setGeometry(twipsToPixels(twips));
    // A picture that is not clickable lets mouse events pass to the widget beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents, !clickable);
    setFocusPolicy(Qt::NoFocus);
}

void Picture::setDisabledPixmap(QPixmap pixmap)
{
    disabledPixmap_ = std::move(pixmap);
    if (!isEnabled())
        update();
}

void Picture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPixmap& pixmap = (!isEnabled() && !disabledPixmap_.isNull()) ? disabledPixmap_ : pixmap_;
    painter.drawPixmap(rect(), pixmap);
}

void Picture::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        pressed_ = true;
    event->accept();
}

void Picture::mouseReleaseEvent(QMouseEvent* event)
{
    const bool wasPressed = pressed_;
    pressed_ = false;
    event->accept();
    if (wasPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void Picture::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        // Dropping the press means a press made before disabling cannot produce a click after
        // re-enabling.
        pressed_ = false;
        update();
    }
    QWidget::changeEvent(event);
}

} // namespace panel
