#pragma once

#include <QString>

#include <optional>
#include <stdexcept>
#include <string>
#include <variant>

namespace automation {

// A failed call on an automation object, or a result that could not be used.
// It names the member that was called and says why it failed.
class AutomationError : public std::runtime_error {
public:
    AutomationError(std::string member, std::string reason);

    const std::string& member() const { return member_; }
    const std::string& reason() const { return reason_; }

private:
    std::string member_;
    std::string reason_;
};

// An argument or result of an automation call: a whole number or a text.
// Reading it "as a number" is a step of its own that can fail, because a
// server may answer with a text where a number was expected.
class Value {
public:
    Value() : data_(0LL) {}
    Value(int number) : data_(static_cast<long long>(number)) {}
    Value(long long number) : data_(number) {}
    Value(QString text) : data_(std::move(text)) {}
    Value(const char* text) : data_(QString::fromUtf8(text)) {}

    bool isNumber() const { return std::holds_alternative<long long>(data_); }

    // The number, or the number that a text spells in decimal digits
    // (blanks around it allowed); nothing for any other text.
    std::optional<long long> number() const;

    // The number it reads as; throws AutomationError naming origin() if it
    // does not read as a number.
    long long toNumber() const;

    // Decimal digits for a number, the text itself for a text.
    QString toText() const;

    // The member whose result this is, for error reports.
    const std::string& origin() const { return origin_; }
    Value& setOrigin(std::string member) { origin_ = std::move(member); return *this; }

    bool operator==(const Value& other) const { return data_ == other.data_; }

private:
    std::variant<long long, QString> data_;
    std::string origin_;
};

} // namespace automation
