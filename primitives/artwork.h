#pragma once

#include <QMap>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>

namespace primitives::artwork {

// A picture, made when it is first needed, at the screen's pixel density:
// copied from the pictures drawn when the program was built, for the
// densities drawn then (1 and 2), or drawn from its source otherwise.
// Pictures that never show are never made. Handles to the same picture at
// the same size share one copy.
class Art {
public:
    Art() = default;

    bool isNull() const { return !state_; }
    // The picture at the screen's pixel density, made the first time.
    const QImage& image() const;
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

// How many pictures the running program has drawn from their sources, for
// want of one drawn when it was built.
int drawnFromSource();

// The pixel densities whose pictures are drawn when the program is built.
inline constexpr int kBuiltDensities[] = {1, 2};

// Draws every picture asked for so far at the pixel density ratio and writes
// each into directory, under the name by which image() looks it up among
// the resources. Returns the names written, relative to directory.
QStringList writeBuilt(const QString& directory, int ratio);

} // namespace primitives::artwork
