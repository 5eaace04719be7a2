/*
 * Builds the pieces the port descriptions share: procedure families that list hex texts sixteen
 * values apiece, rules mapping a value to LED or switch bits, and columns of places. It also
 * gathers the five descriptions.
 */
#include "ports/port_description.h"

#include "primitives/hextext.h"

namespace ports {

const PortDescription& port00();
const PortDescription& port01();
const PortDescription& port21();
const PortDescription& port22();
const PortDescription& port23();

Family rangeFamily(const std::vector<QString>& names, const std::function<int(int)>& rule)
{
    Family family;
    int value = 0;
    for (const QString& name : names) {
        Procedure procedure{name, {}};
        // value runs on across procedures, so procedure k lists 16k…16k+15; the third lists
        // 20h–2Fh.
        for (int i = 0; i < 16; ++i, ++value)
            procedure.cases.push_back(Case{primitives::hexText(value), rule(value)});
        family.push_back(std::move(procedure));
    }
    return family;
}

int valueBits(int value)
{
    return value;
}

int inputsFromDirectionRegister(int value)
{
    // 0Fh gives F0h: a switch is enabled where its bit is 0.
    return ~value & 0xFF;
}

std::function<int(int)> wholeBankWhileClear(int commandBit)
{
    return [commandBit](int value) { return (value >> commandBit & 1) ? 0 : 0xFF; };
}

std::vector<QRect> column(int left, int top, int step, int width, int height, int count)
{
    std::vector<QRect> places;
    for (int n = 0; n < count; ++n)
        places.emplace_back(left, top + step * n, width, height);
    return places;
}

const std::vector<PortDescription>& allPorts()
{
    static const std::vector<PortDescription> ports{port00(), port01(), port21(), port22(), port23()};
    return ports;
}

} // namespace ports
