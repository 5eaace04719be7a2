#pragma once

#include "automation/automation.h"

#include <memory>
#include <string>

namespace panel {

// The window's handle on the 8085 simulator object. Every member is called by
// name on the automation object; addresses, port numbers and written numbers
// travel as 16-bit integers, a key code as its decimal text. A failing call
// throws automation::AutomationError.
class SimulatorLink {
public:
    SimulatorLink() = default;
    explicit SimulatorLink(std::shared_ptr<automation::AutomationObject> object) : object_(std::move(object)) {}

    bool connected() const { return static_cast<bool>(object_); }

    automation::Value getmem(int address);
    void setmem(int address, const automation::Value& value);
    automation::Value getio(int port);
    void setio(int port, int value);
    // A register getter by its member name, "geta" … "getl".
    automation::Value getRegister(const std::string& member);
    automation::Value getcrystal();
    void i8085reset();
    void i8085trap();
    void i8085rst55();
    void i8085rst75();

private:
    automation::Value call(const std::string& member, std::vector<automation::Value> args);

    std::shared_ptr<automation::AutomationObject> object_;
};

} // namespace panel
