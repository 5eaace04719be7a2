/*
 * Forwards each panel request to the automation object by member name, first narrowing addresses,
 * ports and numeric values to signed 16 bits.
 */
#include "panel/simulator_link.h"

#include <cstdint>

namespace panel {

namespace {

// Wraps into the signed 16-bit range: 0xFFFF becomes -1, 0x10000 becomes 0.
automation::Value int16(int number)
{
    return automation::Value(static_cast<int>(static_cast<std::int16_t>(number)));
}

} // namespace

automation::Value SimulatorLink::call(const std::string& member, std::vector<automation::Value> args)
{
    // A default-constructed link has no object, so every call throws rather than use a null
    // pointer.
    if (!object_)
        throw automation::AutomationError(member, "there is no simulator object");
    automation::Value result = object_->invoke(member, args);
    return result.setOrigin(member);
}

automation::Value SimulatorLink::getmem(int address) { return call("getmem", {int16(address)}); }

void SimulatorLink::setmem(int address, const automation::Value& value)
{
    // Only a numeric value is narrowed; any other value goes through unchanged.
    call("setmem", {int16(address), value.isNumber() ? int16(static_cast<int>(*value.number())) : value});
}

automation::Value SimulatorLink::getio(int port) { return call("getio", {int16(port)}); }

void SimulatorLink::setio(int port, int value) { call("setio", {int16(port), int16(value)}); }

automation::Value SimulatorLink::getRegister(const std::string& member) { return call(member, {}); }

automation::Value SimulatorLink::getcrystal() { return call("getcrystal", {}); }

void SimulatorLink::i8085reset() { call("i8085reset", {}); }
void SimulatorLink::i8085trap() { call("i8085trap", {}); }
void SimulatorLink::i8085rst55() { call("i8085rst55", {}); }
void SimulatorLink::i8085rst75() { call("i8085rst75", {}); }

} // namespace panel
