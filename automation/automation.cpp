/*
 * Identifiers are lower-cased when stored and when looked up, so registration and creation ignore
 * case.
 */
#include "automation/automation.h"

namespace automation {

void Registry::add(const QString& progId, Factory factory)
{
    // Adding the same identifier again, in any case, replaces the earlier factory.
    factories_[progId.toLower()] = std::move(factory);
}

std::shared_ptr<AutomationObject> Registry::create(const QString& progId) const
{
    const auto it = factories_.find(progId.toLower());
    if (it == factories_.end())
        throw AutomationError("CreateObject", "no server is registered as \"" + progId.toStdString() + "\"");
    auto object = it->second();
    if (!object)
        throw AutomationError("CreateObject", "the server \"" + progId.toStdString() + "\" could not be started");
    return object;
}

} // namespace automation
