#pragma once

#include "primitives/picture.h"

#include <QHash>
#include <QString>

#include <array>
#include <vector>

namespace panel {

// The texts that decide what the six digits show, and the scratch texts that
// hold a whole byte before it is split into two digits. They are plain state:
// nothing the user can see or edit.
struct DigitHolders {
    // Address digits, left to right.
    QString Address_DispX3 = QStringLiteral("8");
    QString Address_DispX4 = QStringLiteral("8");
    QString Address_DispX1 = QStringLiteral("8");
    QString Address_DispX2 = QStringLiteral("8");
    // Data digits, left to right.
    QString Data_DispX1 = QStringLiteral("8");
    QString Data_DispX2 = QStringLiteral("8");
    // Scratch holders.
    QString Address_Disp1;
    QString Address_Disp2;
    QString Data_Disp;

    // Writes the four address holders, left to right.
    void setAddress(const QString& x3, const QString& x4, const QString& x1, const QString& x2);
    // Writes the two data holders, left to right.
    void setData(const QString& x1, const QString& x2);
};

// The six-digit seven-segment display: at each digit position a stack of
// glyph pictures, one per glyph the position can show. A render makes the
// picture that the holder's text selects visible and hides the others; a
// text that selects none leaves the position as it was.
class DigitDisplay {
public:
    explicit DigitDisplay(primitives::PictureCanvas* canvas);

    DigitHolders holders;

    // Renders positions 4, 3, 2, 1 from the address holders.
    void Show_Address_Digits();
    // Renders positions 5, 6 from the data holders.
    void Show_Data_Digits();
    // Shows the hex text in Address_Disp1 on the data digits.
    void RegName();

    // Hides every glyph picture of the four address positions (start-up).
    void hideAddressGlyphs();

    // The glyph names visible at a position, in stacking order.
    QStringList visibleGlyphs(int position) const;

private:
    struct Position {
        int number;
        int leftTwips;
        QString DigitHolders::*holder;
        std::vector<primitives::Picture*> pictures;     // in stacking order
        QHash<QString, primitives::Picture*> byText;    // case text -> picture
    };

    void render(Position& position);

    std::array<Position, 6> positions_;
};

} // namespace panel
