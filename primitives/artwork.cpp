#include "primitives/artwork.h"

#include "primitives/twips.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRandomGenerator>
#include <QSvgRenderer>

#include <functional>
#include <optional>

static void initResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace primitives::artwork {

struct Art::State {
    std::function<QImage()> paint;   // until the picture is drawn
    QPixmap pixmap;
    std::optional<bool> opaque;
};

namespace {

qreal pixelRatio()
{
    return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}

// An empty picture at the screen's pixel density as it is when drawing.
QImage blankImage(QSize logicalSize)
{
    const qreal ratio = pixelRatio();
    QImage image(logicalSize * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    return image;
}

QHash<QString, std::shared_ptr<Art::State>>& cache()
{
    static QHash<QString, std::shared_ptr<Art::State>> arts;
    return arts;
}

// The picture already asked for, or a new one to be drawn when first needed.
std::shared_ptr<Art::State> art(const QString& key, std::function<QImage()> paint)
{
    static const bool ready = [] {
        initResources();
        qAddPostRoutine(release);
        return true;
    }();
    Q_UNUSED(ready);
    if (auto found = cache().constFind(key); found != cache().cend())
        return *found;
    auto state = std::make_shared<Art::State>();
    state->paint = std::move(paint);
    cache().insert(key, state);
    return state;
}

// The whole digit, in twips.
constexpr qreal kDigitWidth = 285;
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

QPainterPath segmentPath(QChar segment)
{
    constexpr qreal left = 62, right = 214, top = 62, middle = 232, bottom = 402, thick = 36, gap = 7;
    QPainterPath path;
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

void paintGround(QPainter& painter)
{
    painter.fillRect(QRectF(0, 0, kDigitWidth, kDigitHeight), QColor(52, 50, 50));
    // A fine, fixed mottle: the same on every digit, so that only segments differ.
    QRandomGenerator random(0x85);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 260; ++i) {
        const int shade = 36 + static_cast<int>(random.bounded(34));
        painter.setBrush(QColor(shade, shade - 2, shade - 2));
        painter.drawRect(QRectF(random.bounded(kDigitWidth), random.bounded(kDigitHeight), 9, 9));
    }
}

} // namespace

const QPixmap& Art::pixmap() const
{
    static const QPixmap none;
    if (!state_)
        return none;
    if (state_->paint) {
        state_->pixmap = QPixmap::fromImage(state_->paint());
        state_->paint = nullptr;
    }
    return state_->pixmap;
}

bool Art::opaque() const
{
    if (!state_)
        return false;
    if (!state_->opaque) {
        const QImage image = pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        bool opaque = !image.isNull();
        for (int y = 0; opaque && y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; opaque && x < image.width(); ++x)
                opaque = qAlpha(line[x]) == 255;
        }
        state_->opaque = opaque;
    }
    return *state_->opaque;
}

Art svg(const QString& resource, QSize logicalSize, const QMap<QString, QString>& substitutions)
{
    QString key = resource + QLatin1Char('@') + QString::number(logicalSize.width()) + QLatin1Char('x')
                + QString::number(logicalSize.height());
    for (auto it = substitutions.cbegin(); it != substitutions.cend(); ++it)
        key += QLatin1Char('|') + it.key() + QLatin1Char('=') + it.value();
    return Art(art(key,
         [resource, logicalSize, substitutions] {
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
             QImage image = blankImage(logicalSize);
             QSvgRenderer renderer(text);
             if (renderer.isValid()) {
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
    const QSize logicalSize(twipsToPixels(sizeTwips.width()), twipsToPixels(sizeTwips.height()));
    const QString key = QStringLiteral("glyph:") + segments + QLatin1Char('@') + QString::number(sizeTwips.width())
                      + QLatin1Char('x') + QString::number(sizeTwips.height());
    return Art(art(key,
         [segments, sizeTwips, logicalSize] {
             QImage image = blankImage(logicalSize);
             QPainter painter(&image);
             painter.setRenderHint(QPainter::Antialiasing);
             painter.scale(logicalSize.width() / static_cast<qreal>(sizeTwips.width()),
                           logicalSize.height() / static_cast<qreal>(sizeTwips.height()));
             painter.translate(0, sizeTwips.height() - kDigitHeight);
             paintGround(painter);
             painter.setBrush(QColor(255, 0, 0));
             for (QChar s : segments)
                 painter.drawPath(segmentPath(s));
             painter.end();
             return image;
         }));
}

void release()
{
    cache().clear();
}

} // namespace primitives::artwork
