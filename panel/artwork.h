#pragma once

#include <QMap>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace panel::artwork {

// Renders an SVG picture from the resources once, at the screen's pixel
// density, to a pixmap of the given logical size; later requests for the
// same picture, size and substitutions share that pixmap. Substitutions
// replace placeholder words in the SVG text before it is rendered.
QPixmap svg(const QString& resource, QSize logicalSize, const QMap<QString, QString>& substitutions = {});

// A seven-segment glyph picture: the lit segments (letters a … g, and p for
// the point) in red on the display's mottled dark ground. sizeTwips is the
// picture's size; a picture shorter than a whole digit is the digit with its
// top cut off, so that bottom edges line up.
QPixmap glyph(const QString& segments, QSize sizeTwips);

} // namespace panel::artwork
