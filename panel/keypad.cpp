/*
 * Looks up rows of the constant Key_Codes and Register_Labels tables by a linear scan.
 */
#include "panel/keypad.h"

#include <stdexcept>
#include <string>

namespace panel {

const KeyDef& keyDef(std::string_view name)
{
    for (const KeyDef& key : Key_Codes)
        if (key.name == name)
            return key;
    // An unknown key name is a program error, so it throws a logic_error.
    throw std::logic_error("no key named " + std::string(name));
}

const RegisterLabel* registerLabel(std::string_view regval)
{
    for (const RegisterLabel& row : Register_Labels)
        if (row.regval == regval)
            return &row;
    return nullptr;
}

} // namespace panel
