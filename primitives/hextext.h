#pragma once

#include "automation/value.h"

#include <QString>

namespace primitives {

// The one way a byte read from the simulator becomes text: upper-case
// hexadecimal of the value as the simulator returned it, without leading
// zeros ("0" … "FF" for a byte). Nothing is narrowed: 256 gives "100" and a
// negative value a text with a minus sign, texts that no display case or
// LED/direction procedure lists. A result that does not read as a number
// throws AutomationError naming the member that returned it.
QString hexText(const automation::Value& value);
QString hexText(long long number);

// Splits a byte's hex text of n characters into the texts of a left and a
// right digit: "0" and the text for n = 1, otherwise the first n − 1 and the
// last n − 1 characters ("C3" → "C", "3"; "100" → "10", "00"). An empty text
// gives two empty texts.
struct SplitText {
    QString left;
    QString right;
};
SplitText Split_Hex(const QString& text);

} // namespace primitives
