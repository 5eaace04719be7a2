#include "automation/standin_simulator.h"

#include <cctype>

namespace automation {

namespace {

void expectArgs(const std::string& member, const std::vector<Value>& args, std::size_t count)
{
    if (args.size() != count)
        throw AutomationError(member, "wrong number of arguments: " + std::to_string(args.size()) + " given, "
                                          + std::to_string(count) + " expected");
}

// An address or port number travels as a 16-bit integer.
int argNumber(const std::string& member, const Value& arg)
{
    // A text of decimal digits counts as a number, so " 32" gives 32. The long long is narrowed to
    // int, and callers mask it to their range, so address 0x12345 reaches 0x2345.
    if (const auto n = arg.number())
        return static_cast<int>(*n);
    throw AutomationError(member, "type mismatch: the argument \"" + arg.toText().toStdString() + "\" is not a number");
}

bool isRegisterGetter(const std::string& member)
{
    // Only "get" plus one register letter matches, so "geta" does but "getA" and "getsp" do not.
    return member.size() == 4 && member.compare(0, 3, "get") == 0
        && std::string("abcdefhl").find(member[3]) != std::string::npos;
}

} // namespace

StandInSimulator::StandInSimulator() : crystal_(QString("6.144"))
{
    // Every register key exists from the start, so reg and setReg, which use at(), throw
    // std::out_of_range for any other letter.
    for (char r : std::string("abcdefhl"))
        registers_[r] = 0;
}

std::uint8_t StandInSimulator::reg(char name) const
{
    return registers_.at(static_cast<char>(std::tolower(name)));
}

void StandInSimulator::setReg(char name, std::uint8_t byte)
{
    registers_.at(static_cast<char>(std::tolower(name))) = byte;
}

void StandInSimulator::queueResult(const std::string& member, Value result)
{
    queued_[member].push_back(std::move(result));
}

void StandInSimulator::failOn(const std::string& member, std::string reason, int after)
{
    // A second failOn for the same member replaces the first one's reason and count.
    failures_[member] = Failure{std::move(reason), after};
}

Value StandInSimulator::invoke(std::string_view memberView, const std::vector<Value>& args)
{
    const std::string member(memberView);
    if (recording_)
        calls_.push_back(Call{member, args});

    if (auto it = failures_.find(member); it != failures_.end()) {
        // The decrement is a post-decrement. With after 2, the calls see 2 and 1 and pass, and the
        // third sees 0 and throws. Erasing the entry lets later calls succeed again.
        if (it->second.after-- <= 0) {
            // The reason is copied because erasing destroys the Failure that holds it.
            const std::string reason = it->second.reason;
            failures_.erase(it);
            throw AutomationError(member, reason);
        }
    }

    // Do the member's work first, so that a scripted result replaces only
    // what the caller sees.
    Value result = answer(member, args);

    // A queued result wins over the hook. The hook is asked only when the member's queue is empty
    // or missing.
    if (auto it = queued_.find(member); it != queued_.end() && !it->second.empty()) {
        result = it->second.front();
        it->second.pop_front();
    } else if (hook_) {
        if (auto hooked = hook_(Call{member, args}))
            result = *hooked;
    }
    return result;
}

Value StandInSimulator::answer(const std::string& member, const std::vector<Value>& args)
{
    if (member == "getmem") {
        expectArgs(member, args, 1);
        return Value(static_cast<int>(memory(argNumber(member, args[0]))));
    }
    if (member == "setmem") {
        expectArgs(member, args, 2);
        // A value given as text stores the number that the text names.
        setMemory(argNumber(member, args[0]), static_cast<std::uint8_t>(argNumber(member, args[1]) & 0xFF));
        return Value();
    }
    if (member == "getio") {
        expectArgs(member, args, 1);
        return Value(static_cast<int>(port(argNumber(member, args[0]))));
    }
    if (member == "setio") {
        expectArgs(member, args, 2);
        setPort(argNumber(member, args[0]), static_cast<std::uint8_t>(argNumber(member, args[1]) & 0xFF));
        return Value();
    }
    if (isRegisterGetter(member)) {
        expectArgs(member, args, 0);
        // member[3] is a known key, because isRegisterGetter already checked it.
        return Value(static_cast<int>(registers_.at(member[3])));
    }
    if (member == "getcrystal") {
        expectArgs(member, args, 0);
        return crystal_;
    }
    if (member == "i8085reset" || member == "i8085trap" || member == "i8085rst55" || member == "i8085rst75") {
        expectArgs(member, args, 0);
        // Binding the counter by reference lets one increment serve all four members.
        int& counter = member == "i8085reset" ? resets_
                     : member == "i8085trap"  ? traps_
                     : member == "i8085rst55" ? rst55s_
                                              : rst75s_;
        ++counter;
        return Value();
    }
    // Any unmatched name ends here, including upper-case spellings, because matching is exact.
    throw AutomationError(member, "the object has no member of this name");
}

void registerStandInSimulator(Registry& registry)
{
    registry.add(kSimulatorProgId, [] { return std::make_shared<StandInSimulator>(); });
}

} // namespace automation
