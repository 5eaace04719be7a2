// Port 22h: eight switches and LEDs; all eight are inputs while bit 1 of the
// command/status register (I/O port 20h) is 0.
#include "ports/port_description.h"

namespace ports {

namespace {

// The dark picture of LED 0 sits 15 twips below its lit picture.
std::vector<QRect> ledOffPlaces()
{
    std::vector<QRect> places = column(3795, 5880, 525, 360, 450, 8);
    places[0].moveTop(5895);
    return places;
}

} // namespace

const PortDescription& port22()
{
    static const PortDescription description{
        .port = 0x22,
        .width = 8,
        .switches = "Command_PORT22",
        .ledsOn = "LED_ON_PORT_22",
        .ledsOff = "LED_OFF_PORT_22",
        .stateBoxes = "PORT_22",
        .weights = "Weight_PORT22",
        .switchPlaces = column(4500, 5880, 525, 450, 435, 8),
        .ledOnPlaces = column(3795, 5880, 525, 360, 450, 8),
        .ledOffPlaces = ledOffPlaces(),
        .colourStateBoxes = true,
        // Every LED write that lights LED 6 also marks state box 6 "on".
        .ledWriteColoursStateBox = 6,
        .dataTimer = "Port22_Read_Timer",
        .dataReads = 2,
        .dataText = &PortTexts::Port22,
        .ledFamily = rangeFamily({"Read_PortB_22_0_F", "Read_PortB_22_10_1F", "Read_PortB_22_20_2F",
                                  "Read_PortB_22_30_3F", "Read_PortB_22_40_4F", "Read_PortB_22_50_5F",
                                  "Read_PortB_22_60_6F", "Read_PortB_22_70_7F", "Read_PortB_22_80_8F",
                                  "Read_PortB_22_90_9F", "Read_PortB_22_A0_AF", "Read_PortB_22_B0_BF",
                                  "Read_PortB_22_C0_CF", "Read_PortB_22_D0_DF", "Read_PortB_22_E0_EF",
                                  "Read_PortB_22_F0_FF"},
                                 valueBits),
        .directionTimer = "Port22_Timer",
        .directionPort = 0x20,
        .directionReads = 1,
        .directionText = &PortTexts::Port20,
        .directionBox = std::nullopt,
        .directionFamily = rangeFamily({"PortB_22_0_F", "PortB_22_10_1F", "PortB_22_20_2F", "PortB_22_30_3F",
                                        "PortB_22_40_4F", "PortB_22_50_5F", "PortB_22_60_6F", "PortB_22_70_7F",
                                        "PortB_22_80_8F", "PortB_22_90_9F", "PortB_22_A0_AF", "PortB_22_B0_BF",
                                        "PortB_22_C0_CF", "PortB_22_D0_DF", "PortB_22_E0_EF", "PortB_22_F0_FF"},
                                       wholeBankWhileClear(1)),
    };
    return description;
}

} // namespace ports
