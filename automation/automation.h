#pragma once

#include "automation/value.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

namespace automation {

// An object whose members are called by name, with arguments and a result
// that are Values. A failing call throws AutomationError.
class AutomationObject {
public:
    virtual ~AutomationObject() = default;
    virtual Value invoke(std::string_view member, const std::vector<Value>& args) = 0;
};

// Creates automation objects from programmatic identifiers. Only the servers
// registered here exist; asking for any other identifier fails.
class Registry {
public:
    using Factory = std::function<std::shared_ptr<AutomationObject>()>;

    void add(const QString& progId, Factory factory);

    // Throws AutomationError when no server is registered for progId or when
    // the server cannot create the object.
    std::shared_ptr<AutomationObject> create(const QString& progId) const;

private:
    std::map<QString, Factory> factories_;
};

} // namespace automation
