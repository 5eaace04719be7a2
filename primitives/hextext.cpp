/*
 * Turns numbers read from the simulator into upper-case hexadecimal text, and splits such a text
 * into the texts of two display digits.
 */
#include "primitives/hextext.h"

namespace primitives {

QString hexText(long long number)
{
    return QString::number(number, 16).toUpper();
}

QString hexText(const automation::Value& value)
{
    return hexText(value.toNumber());
}

SplitText Split_Hex(const QString& text)
{
    const auto n = text.size();
    if (n == 0)
        return {};
    if (n == 1)
        return {QStringLiteral("0"), text};
    return {text.left(n - 1), text.right(n - 1)};
}

} // namespace primitives
