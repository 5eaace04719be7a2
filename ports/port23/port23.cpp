// Port 23h: six switches and LEDs. Which pins are inputs follows the port C
// mode in bits 3 and 2 of the command/status register (I/O port 20h).
#include "ports/port_description.h"

#include "primitives/hextext.h"

namespace ports {

namespace {

constexpr int kSixBits = 0x3F;

// Port C mode (bits 3, 2) → the switches that take clicks.
int inputsForPortCMode(int value)
{
    switch (value >> 2 & 3) {
    case 0: return 0b111111;   // all six pins are inputs
    case 1: return 0b000100;   // only pin 2
    case 2: return 0b100100;   // pins 2 and 5
    default: return 0;         // none
    }
}

// The LED procedures list the values 00h–3Fh; the last of them also lists
// "4F", "5F" … "FF" and shows their low six bits.
Family ledFamily()
{
    Family family = rangeFamily({"Read_PortC_23_0_F", "Read_PortC_23_10_1F", "Read_PortC_23_20_2F",
                                 "Read_PortC_23_30_3F"},
                                valueBits);
    for (int value = 0x4F; value <= 0xFF; value += 0x10)
        family.back().cases.push_back(Case{primitives::hexText(value), value & kSixBits});
    return family;
}

} // namespace

const PortDescription& port23()
{
    static const PortDescription description{
        .port = 0x23,
        .width = 6,
        .switches = "Command_PORT23",
        .ledsOn = "LED_ON_PORT_23",
        .ledsOff = "LED_OFF_PORT_23",
        .stateBoxes = "PORT_23",
        .weights = "Weight_PORT23",
        .switchPlaces = column(5985, 5880, 525, 450, 435, 6),
        .ledOnPlaces = column(5250, 5880, 525, 360, 450, 6),
        .ledOffPlaces = column(5250, 5880, 525, 360, 450, 6),
        .colourStateBoxes = true,
        .dataTimer = "Port23_Read_Timer",
        .dataReads = 1,
        .dataText = &PortTexts::Port23,
        .ledFamily = ledFamily(),
        .directionTimer = "Port23_Timer",
        .directionPort = 0x20,
        .directionReads = 1,
        .directionText = &PortTexts::Port20,
        .directionBox = std::nullopt,
        .directionFamily = rangeFamily({"PortC_23_0_F", "PortC_23_10_1F", "PortC_23_20_2F", "PortC_23_30_3F"},
                                       inputsForPortCMode),
    };
    return description;
}

} // namespace ports
