#pragma once

#include <QMap>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <memory>

namespace panel::artwork {

// A picture being drawn. Drawing starts in the background as soon as the
// picture is asked for, so that the window can be built and shown while its
// pictures are drawn; the first use of the pixmap waits for it. Handles to
// the same picture at the same size share one drawing.
class Art {
public:
    Art() = default;

    bool isNull() const { return !state_; }
    // The picture at the screen's pixel density; waits for the drawing the
    // first time. Use from the GUI thread only.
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

// Waits for every drawing still under way and forgets all pictures; the
// application calls it before it ends.
void release();

} // namespace panel::artwork
