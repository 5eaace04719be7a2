/*
 * Builds the six-digit display as stacks of glyph pictures on the canvas and chooses between them
 * by text. The constructor creates, for each position, one picture per glyph whose positions
 * string holds that position's digit, indexed by the glyph's text. render shows the picture the
 * position's holder text selects and hides the rest. Callers fill the holders first, then call
 * Show_Address_Digits or Show_Data_Digits.
 */
#include "panel/digit_display.h"

#include "panel/glyphs.h"
#include "primitives/artwork.h"
#include "primitives/hextext.h"

namespace panel {

using primitives::Picture;
using primitives::PictureCanvas;
using primitives::Split_Hex;
using primitives::SplitText;
namespace artwork = primitives::artwork;

namespace {
// Glyph tops are offsets from this row top, so shorter glyphs sit lower.
constexpr int kDigitRowTopTwips = 7440;
}

void DigitHolders::setAddress(const QString& x3, const QString& x4, const QString& x1, const QString& x2)
{
    Address_DispX3 = x3;
    Address_DispX4 = x4;
    Address_DispX1 = x1;
    Address_DispX2 = x2;
}

void DigitHolders::setData(const QString& x1, const QString& x2)
{
    Data_DispX1 = x1;
    Data_DispX2 = x2;
}

// Array order is left to right on screen, while the number field gives positions 4, 3, 2, 1 to the
// address and 5, 6 to the data. The index-based loops below depend on that order.
DigitDisplay::DigitDisplay(PictureCanvas* canvas)
    : positions_{{
        {4, 10950, &DigitHolders::Address_DispX3, {}, {}},
        {3, 11580, &DigitHolders::Address_DispX4, {}, {}},
        {2, 12180, &DigitHolders::Address_DispX1, {}, {}},
        {1, 12750, &DigitHolders::Address_DispX2, {}, {}},
        {5, 13770, &DigitHolders::Data_DispX1, {}, {}},
        {6, 14340, &DigitHolders::Data_DispX2, {}, {}},
    }}
{
    for (Position& position : positions_) {
        const char digit = static_cast<char>('0' + position.number);
        for (const Glyph& glyph : kGlyphs) {
            if (glyph.positions.find(digit) == std::string_view::npos)
                continue;
            const QString name = QString::fromLatin1(glyph.name.data(), static_cast<int>(glyph.name.size()));
            const QString text = QString::fromLatin1(glyph.text.data(), static_cast<int>(glyph.text.size()));
            const QSize size(kGlyphWidthTwips, glyph.heightTwips);
            auto* picture = new Picture(
                canvas, QStringLiteral("DISP_%1_%2").arg(position.number).arg(name),
                QRect(QPoint(position.leftTwips, kDigitRowTopTwips + glyph.topTwips), size),
                artwork::glyph(QString::fromLatin1(glyph.segments.data(), static_cast<int>(glyph.segments.size())), size),
                false);
            position.pictures.push_back(picture);
            // If one position had two glyphs with the same text, byText would keep only the later
            // one, though both stay in pictures.
            position.byText.insert(text, picture);
        }
    }
}

void DigitDisplay::render(Position& position)
{
    // holders.*position.holder reads the member this position points at. A text with no glyph
    // returns early, leaving the previous picture showing.
    const auto selected = position.byText.constFind(holders.*position.holder);
    if (selected == position.byText.cend())
        return;
    for (Picture* picture : position.pictures)
        picture->setVisible(picture == *selected);
}

void DigitDisplay::Show_Address_Digits()
{
    for (int i = 0; i < 4; ++i)
        render(positions_[i]);
}

void DigitDisplay::Show_Data_Digits()
{
    render(positions_[4]);
    render(positions_[5]);
}

void DigitDisplay::RegName()
{
    const SplitText split = Split_Hex(holders.Address_Disp1);
    holders.Data_DispX1 = split.left;
    holders.Data_DispX2 = split.right;
    Show_Data_Digits();
}

void DigitDisplay::hideAddressGlyphs()
{
    for (int i = 0; i < 4; ++i)
        for (Picture* picture : positions_[i].pictures)
            picture->setVisible(false);
}

QStringList DigitDisplay::visibleGlyphs(int position) const
{
    QStringList names;
    for (const Position& p : positions_) {
        if (p.number != position)
            continue;
        for (Picture* picture : p.pictures)
            if (picture->shown())
                names << picture->objectName().section(QLatin1Char('_'), 2);
    }
    return names;
}

} // namespace panel
