/*
 * Makes pictures on demand and shares them by key. svg() and glyph() build a key from their inputs
 * and, through art(), register a painter closure in one process-wide cache. Art::image() fills the
 * shared state the first time it is asked. It first looks for the picture among the built-in
 * resources, under a SHA-1 name of the key and a whole pixel density, and runs the closure only
 * when that lookup fails; drawnFromSource() counts those runs. writeBuilt() runs every cached
 * closure to produce the resource files, using the same header and name, and release() empties the
 * cache when the application ends.
 */
#include "primitives/artwork.h"

#include "primitives/twips.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRandomGenerator>
#include <QResource>
#include <QSvgRenderer>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

static void initResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace primitives::artwork {

// Every Art handle with the same key shares one State. The fields made, image and opaque are
// filled together on the first image() call and are never recomputed.
struct Art::State {
    QString key;                          // names the picture and its size
    std::function<QImage(qreal)> paint;   // draws it at a pixel density
    bool made = false;
    QImage image;
    bool opaque = false;   // no see-through pixel
};

namespace {

// Falls back to 1.0 when no QGuiApplication exists, so image() still works without one.
qreal pixelRatio()
{
    return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}

// An empty picture at a pixel density.
QImage blankImage(QSize logicalSize, qreal ratio)
{
    // logicalSize * ratio rounds each side, so at ratio 2 a 19x31 picture gets 38x62 pixels.
    // Setting the ratio back on the image lets painters keep drawing in logical units.
    QImage image(logicalSize * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    return image;
}

// Counts only closures run by Art::image(); the draws that writeBuilt() makes are not counted.
int sourceDrawings = 0;

// A function-local static, so the cache exists on first use whatever the order of static
// initialisation.
QHash<QString, std::shared_ptr<Art::State>>& cache()
{
    static QHash<QString, std::shared_ptr<Art::State>> arts;
    return arts;
}

// The picture already asked for, or a new one to be made when first needed.
std::shared_ptr<Art::State> art(const QString& key, std::function<QImage(qreal)> paint)
{
    // Runs once, on the first request: it registers the resource file that holds the built
    // pictures and arranges for release() to run when the application object is destroyed.
    static const bool ready = [] {
        initResources();
        qAddPostRoutine(release);
        return true;
    }();
    Q_UNUSED(ready);
    // For a key already in the cache this returns the existing state and drops the new paint
    // closure, so the first caller's closure is the one used for that key.
    if (auto found = cache().constFind(key); found != cache().cend())
        return *found;
    auto state = std::make_shared<Art::State>();
    state->key = key;
    state->paint = std::move(paint);
    cache().insert(key, state);
    return state;
}

// The whole digit, in twips.
constexpr qreal kDigitWidth = 285;
// The segment and ground coordinates below are all in this 285x465 twip box.
constexpr qreal kDigitHeight = 465;

// Segment outlines: long hexagons whose pointed ends leave thin dark gaps
// where neighbouring segments meet.
QPolygonF horizontalSegment(qreal x1, qreal x2, qreal y, qreal t)
{
    return QPolygonF({{x1, y}, {x1 + t / 2, y - t / 2}, {x2 - t / 2, y - t / 2}, {x2, y}, {x2 - t / 2, y + t / 2},
                      {x1 + t / 2, y + t / 2}});
}

QPolygonF verticalSegment(qreal x, qreal y1, qreal y2, qreal t)
{
    return QPolygonF({{x, y1}, {x + t / 2, y1 + t / 2}, {x + t / 2, y2 - t / 2}, {x, y2}, {x - t / 2, y2 - t / 2},
                      {x - t / 2, y1 + t / 2}});
}

// Unknown letters give an empty path. Each segment is shortened by gap at both ends: segment a
// runs from x 69 to 207 at y 62, its points 18 twips deep. The point p is a 32-twip square from
// 236,384 to 268,416.
QPainterPath segmentPath(QChar segment)
{
    constexpr qreal left = 62, right = 214, top = 62, middle = 232, bottom = 402, thick = 36, gap = 7;
    QPainterPath path;
    // toLatin1() gives 0 for a character outside Latin-1, which falls to default and draws
    // nothing.
    switch (segment.toLatin1()) {
    case 'a': path.addPolygon(horizontalSegment(left + gap, right - gap, top, thick)); break;
    case 'b': path.addPolygon(verticalSegment(right, top + gap, middle - gap, thick)); break;
    case 'c': path.addPolygon(verticalSegment(right, middle + gap, bottom - gap, thick)); break;
    case 'd': path.addPolygon(horizontalSegment(left + gap, right - gap, bottom, thick)); break;
    case 'e': path.addPolygon(verticalSegment(left, middle + gap, bottom - gap, thick)); break;
    case 'f': path.addPolygon(verticalSegment(left, top + gap, middle - gap, thick)); break;
    case 'g': path.addPolygon(horizontalSegment(left + gap, right - gap, middle, thick)); break;
    case 'p': path.addRect(QRectF(right + 22, bottom - 18, 32, 32)); break;
    default: break;
    }
    path.closeSubpath();
    return path;
}

// Covers the whole digit box in twips; for a shorter glyph, the translation in glyph() pushes the
// top of this box above the image.
void paintGround(QPainter& painter)
{
    painter.fillRect(QRectF(0, 0, kDigitWidth, kDigitHeight), QColor(52, 50, 50));
    // A fine, fixed mottle: the same on every digit, so that only segments differ.
    QRandomGenerator random(0x85);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 260; ++i) {
        // shade lies in 36..69, with green and blue two lower than red.
        const int shade = 36 + static_cast<int>(random.bounded(34));
        painter.setBrush(QColor(shade, shade - 2, shade - 2));
        painter.drawRect(QRectF(random.bounded(kDigitWidth), random.bounded(kDigitHeight), 9, 9));
    }
}

// A picture drawn when the program was built is kept among the resources as
// its pixels after a short header, under a name derived from its key.
struct BuiltHeader {
    // Read and written as raw bytes, so a file carries this struct's layout and the machine's byte
    // order; the header takes 16 bytes.
    char magic[4];
    quint32 width;
    quint32 height;
    quint32 format;   // QImage::Format
};
constexpr char kBuiltMagic[4] = {'T', 'V', 'A', '1'};

// For a key K at ratio 2 this gives "2x/" followed by the 40 hex digits of the SHA-1 of K's UTF-8.
// writeBuilt() writes under the same name, so builtImage() can find the file.
QString builtName(const QString& key, int ratio)
{
    return QStringLiteral("%1x/").arg(ratio)
         + QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex());
}

// The picture as drawn when the program was built, or a null image.
QImage builtImage(const QString& key, qreal ratio)
{
    // Built pictures exist only for whole densities listed in kBuiltDensities; a ratio of 1.5 or 3
    // returns a null image at once, and the picture is then drawn from source.
    const int whole = qRound(ratio);
    if (whole != ratio || std::find(std::begin(kBuiltDensities), std::end(kBuiltDensities), whole)
                               == std::end(kBuiltDensities))
        return {};
    const QResource resource(QStringLiteral(":/prerendered/") + builtName(key, whole));
    if (!resource.isValid())
        return {};
    // The image keeps the unpacked resource as its pixels: no copy of them.
    auto data = std::make_unique<QByteArray>(resource.uncompressedData());
    BuiltHeader header{};
    // A resource shorter than the header leaves the header zeroed, so the magic check below
    // rejects it.
    if (data->size() >= static_cast<qsizetype>(sizeof header))
        std::memcpy(&header, data->constData(), sizeof header);
    const auto format = static_cast<QImage::Format>(header.format);
    const auto width = static_cast<int>(header.width);
    const auto height = static_cast<int>(header.height);
    const qsizetype bytesPerLine = qsizetype(width) * 4;
    // Rejects a wrong magic, any format other than the two that withoutUnusedAlpha() leaves from
    // these painters, and any size mismatch. For example, a 38x62 picture needs exactly 16 + 152 *
    // 62 = 9440 bytes.
    if (std::memcmp(header.magic, kBuiltMagic, sizeof kBuiltMagic) != 0
        || (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied)
        || data->size() != static_cast<qsizetype>(sizeof header) + bytesPerLine * height)
        return {};
    const auto* pixels = reinterpret_cast<const uchar*>(data->constData()) + sizeof header;
    // The cleanup function deletes the QByteArray once the image no longer needs its pixels;
    // data.release() hands that ownership to the image.
    QImage image(pixels, width, height, bytesPerLine, format,
                 [](void* owned) { delete static_cast<QByteArray*>(owned); }, data.release());
    image.setDevicePixelRatio(ratio);
    return image;
}

// A picture without a see-through pixel is kept without an alpha channel:
// that is how the canvas knows it hides what lies under it.
QImage withoutUnusedAlpha(QImage image)
{
    if (!image.hasAlphaChannel())
        return image;
    // Converting to non-premultiplied ARGB32 lets qAlpha read each pixel's alpha directly. The
    // scan stops at the first pixel whose alpha is below 255.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return image;
    }
    // Every pixel is opaque here: dropping alpha makes hasAlphaChannel() false, which Art::image()
    // records as opaque.
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

// A null handle returns one shared empty image.
const QImage& Art::image() const
{
    static const QImage none;
    if (!state_)
        return none;
    // The density is read only on this first call, so a later change of screen density does not
    // remake the picture. The built resource is preferred; the closure runs only when the resource
    // is missing or rejected.
    if (!state_->made) {
        const qreal ratio = pixelRatio();
        state_->image = builtImage(state_->key, ratio);
        if (state_->image.isNull()) {
            state_->image = withoutUnusedAlpha(state_->paint(ratio));
            ++sourceDrawings;
        }
        // A null image counts as not opaque.
        state_->opaque = !state_->image.isNull() && !state_->image.hasAlphaChannel();
        state_->made = true;
    }
    return state_->image;
}

bool Art::opaque() const
{
    if (!state_)
        return false;
    // Makes the picture first, so that opaque reflects its actual pixels.
    if (!state_->made)
        image();
    return state_->opaque;
}

int drawnFromSource()
{
    return sourceDrawings;
}

// Only pictures already requested are in the cache, and each is drawn at ratio. The first failure
// to create a directory, open a file or write returns an empty list; files written before that
// stay.
QStringList writeBuilt(const QString& directory, int ratio)
{
    QStringList names;
    for (const auto& state : std::as_const(cache())) {
        const QImage image = withoutUnusedAlpha(state->paint(ratio));
        const QString name = builtName(state->key, ratio);
        QFile file(directory + QLatin1Char('/') + name);
        if (!QDir().mkpath(QFileInfo(file).path()) || !file.open(QIODevice::WriteOnly))
            return {};
        BuiltHeader header{};
        std::memcpy(header.magic, kBuiltMagic, sizeof kBuiltMagic);
        header.width = static_cast<quint32>(image.width());
        header.height = static_cast<quint32>(image.height());
        header.format = static_cast<quint32>(image.format());
        if (file.write(reinterpret_cast<const char*>(&header), sizeof header) != sizeof header)
            return {};
        for (int y = 0; y < image.height(); ++y)
            if (file.write(reinterpret_cast<const char*>(image.constScanLine(y)), qsizetype(image.width()) * 4)
                != qsizetype(image.width()) * 4)
                return {};
        names << name;
    }
    return names;
}

// The key holds the resource, the logical size and each substitution in QMap key order, so equal
// inputs share one picture. For example, ":/a.svg" at 20x30 with {C=red} gives
// ":/a.svg@20x30|C=red".
Art svg(const QString& resource, QSize logicalSize, const QMap<QString, QString>& substitutions)
{
    QString key = resource + QLatin1Char('@') + QString::number(logicalSize.width()) + QLatin1Char('x')
                + QString::number(logicalSize.height());
    for (auto it = substitutions.cbegin(); it != substitutions.cend(); ++it)
        key += QLatin1Char('|') + it.key() + QLatin1Char('=') + it.value();
    return Art(art(key,
         [resource, logicalSize, substitutions](qreal ratio) {
             // An unreadable file leaves text empty; the renderer is then invalid and the picture
             // stays transparent.
             QFile file(resource);
             QByteArray text;
             if (file.open(QIODevice::ReadOnly))
                 text = file.readAll();
             if (!substitutions.isEmpty()) {
                 QString svgText = QString::fromUtf8(text);
                 for (auto it = substitutions.cbegin(); it != substitutions.cend(); ++it)
                     svgText.replace(it.key(), it.value().toHtmlEscaped());
                 text = svgText.toUtf8();
             }
             QImage image = blankImage(logicalSize, ratio);
             QSvgRenderer renderer(text);
             if (renderer.isValid()) {
                 // Stretches the SVG to fill the whole logical rectangle, which the image's pixel
                 // ratio maps onto its larger pixel grid.
                 renderer.setAspectRatioMode(Qt::IgnoreAspectRatio);
                 QPainter painter(&image);
                 painter.setRenderHint(QPainter::Antialiasing);
                 renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(logicalSize)));
             }
             return image;
         }));
}

Art glyph(const QString& segments, QSize sizeTwips)
{
    // The key uses the twips size rather than the pixel size, so two twips sizes that round to the
    // same pixels still make separate pictures.
    const QSize logicalSize(twipsToPixels(sizeTwips.width()), twipsToPixels(sizeTwips.height()));
    const QString key = QStringLiteral("glyph:") + segments + QLatin1Char('@') + QString::number(sizeTwips.width())
                      + QLatin1Char('x') + QString::number(sizeTwips.height());
    return Art(art(key,
         [segments, sizeTwips, logicalSize](qreal ratio) {
             QImage image = blankImage(logicalSize, ratio);
             QPainter painter(&image);
             painter.setRenderHint(QPainter::Antialiasing);
             // Maps twips to logical pixels on each axis; for example, 285x465 twips drawn at
             // 19x31 pixels scales by 1/15 both ways.
             painter.scale(logicalSize.width() / static_cast<qreal>(sizeTwips.width()),
                           logicalSize.height() / static_cast<qreal>(sizeTwips.height()));
             // Shifts the digit up by the height it lacks: a 300-twip-high picture maps digit y
             // 165..465 onto 0..300, so only the bottom of the digit shows.
             painter.translate(0, sizeTwips.height() - kDigitHeight);
             paintGround(painter);
             // paintGround() left the pen off, so the segments are filled without an outline.
             painter.setBrush(QColor(255, 0, 0));
             for (QChar s : segments)
                 painter.drawPath(segmentPath(s));
             painter.end();
             return image;
         }));
}

// Drops only the cache's references; Art handles still held keep their states alive, and a later
// request creates a new cache entry.
void release()
{
    cache().clear();
}

} // namespace primitives::artwork
