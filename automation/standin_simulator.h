#pragma once

#include "automation/automation.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace automation {

// The programmatic identifier under which the 8085 simulator is registered.
inline constexpr const char* kSimulatorProgId = "i8085simulatoride.server";

// A stand-in for the 8085 simulator's automation object: 64 KiB of memory,
// 256 I/O ports, the registers A B C D E F H L and a crystal frequency. It runs
// no code and no monitor program; reset and the interrupts are only counted.
//
// For tests it can be preloaded, record the calls it receives, answer a member
// with scripted results (odd ones too) and fail a member call on request.
class StandInSimulator : public AutomationObject {
public:
    struct Call {
        std::string member;
        std::vector<Value> args;
    };

    StandInSimulator();

    Value invoke(std::string_view member, const std::vector<Value>& args) override;

    // The simulated machine.
    std::uint8_t memory(int address) const { return memory_[address & 0xFFFF]; }
    void setMemory(int address, std::uint8_t byte) { memory_[address & 0xFFFF] = byte; }
    std::uint8_t port(int number) const { return ports_[number & 0xFF]; }
    void setPort(int number, std::uint8_t byte) { ports_[number & 0xFF] = byte; }
    std::uint8_t reg(char name) const;
    void setReg(char name, std::uint8_t byte);
    void setCrystal(Value crystal) { crystal_ = std::move(crystal); }

    int resets() const { return resets_; }
    int traps() const { return traps_; }
    int rst55s() const { return rst55s_; }
    int rst75s() const { return rst75s_; }

    // Call log, off until switched on.
    void setRecording(bool on) { recording_ = on; }
    const std::vector<Call>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

    // The next call of member returns result instead of its own answer
    // (queued results are used in order, one per call).
    void queueResult(const std::string& member, Value result);
    // From now on every call of member answers through hook; a hook that
    // returns nothing lets the member answer as usual.
    using ResultHook = std::function<std::optional<Value>(const Call&)>;
    void setResultHook(ResultHook hook) { hook_ = std::move(hook); }
    // The call of member after `after` further successful calls of it fails
    // with reason.
    void failOn(const std::string& member, std::string reason, int after = 0);

private:
    Value answer(const std::string& member, const std::vector<Value>& args);

    std::array<std::uint8_t, 0x10000> memory_{};
    std::array<std::uint8_t, 0x100> ports_{};
    std::map<char, std::uint8_t> registers_;
    Value crystal_;
    int resets_ = 0;
    int traps_ = 0;
    int rst55s_ = 0;
    int rst75s_ = 0;
    bool recording_ = false;
    std::vector<Call> calls_;
    std::map<std::string, std::deque<Value>> queued_;
    ResultHook hook_;
    struct Failure {
        std::string reason;
        int after;
    };
    std::map<std::string, Failure> failures_;
};

// Registers the stand-in simulator under kSimulatorProgId; each creation makes
// a fresh object.
void registerStandInSimulator(Registry& registry);

} // namespace automation
