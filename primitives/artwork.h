#pragma once

#include <QMap>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <memory>

namespace primitives::artwork {

// A picture, drawn when it is first needed: the window is built and shown
// before its pictures are drawn, and pictures that never show are never
// drawn. Handles to the same picture at the same size share one drawing.
class Art {
public:
    Art() = default;

    bool isNull() const { return !state_; }
    // The picture at the screen's pixel density, drawn the first time.
    const QPixmap& pixmap() const;
    // Whether the picture hides everything under it.
    bool opaque() const;

    struct State;

private:
    explicit Art(std::shared_ptr<State> state) : state_(std::move(state)) {}
    friend Art svg(const QString&, QSize, const QMap<QString, QString>&);
    friend Art glyph(const QString&, QSize);

    std::shared_ptr<State> state_;
};

// An SVG picture from the resources, drawn to the given logical size.
// Substitutions replace placeholder words in the SVG text before drawing.
Art svg(const QString& resource, QSize logicalSize, const QMap<QString, QString>& substitutions = {});

// A seven-segment glyph picture: the lit segments (letters a … g, and p for
// the point) in red on the display's mottled dark ground. sizeTwips is the
// picture's size; a picture shorter than a whole digit is the digit with its
// top cut off, so that bottom edges line up.
Art glyph(const QString& segments, QSize sizeTwips);

// Forgets all pictures; the application calls it before it ends.
void release();

} // namespace primitives::artwork
