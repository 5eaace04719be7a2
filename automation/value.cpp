/*
 * Reads either form of the variant. number() parses a text in base 10 after trimming, toNumber()
 * turns a failed reading into an AutomationError, and toText() prints numbers in decimal.
 */
#include "automation/value.h"

namespace automation {

AutomationError::AutomationError(std::string member, std::string reason)
    : std::runtime_error(member + ": " + reason), member_(std::move(member)), reason_(std::move(reason))
{
}

std::optional<long long> Value::number() const
{
    if (const auto* n = std::get_if<long long>(&data_))
        return *n;
    bool ok = false;
    // Base 10 only: " 12 " gives 12, while "1F" or "0x1F" fails.
    const long long n = std::get<QString>(data_).trimmed().toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return n;
}

long long Value::toNumber() const
{
    if (const auto n = number())
        return *n;
    // Without an origin set, the error names "value" as the member.
    throw AutomationError(origin_.empty() ? std::string("value") : origin_,
                          "type mismatch: the result \"" + toText().toStdString() + "\" is not a number");
}

QString Value::toText() const
{
    if (const auto* n = std::get_if<long long>(&data_))
        return QString::number(*n);
    return std::get<QString>(data_);
}

} // namespace automation
