// Port 21h: eight switches and LEDs; all eight are inputs while bit 0 of the
// command/status register (I/O port 20h) is 0.
#include "ports/port_description.h"

namespace ports {

namespace {

// The switches of this bank were placed by hand and do not keep to a grid.
std::vector<QRect> switchPlaces()
{
    // Left and top of each switch, by bit; tops step by roughly 525 twips as in a column, but
    // lefts drift from 3105 to 3015.
    const int places[8][2] = {{3105, 5880}, {3105, 6405}, {3060, 6930}, {3060, 7455},
                              {3060, 7965}, {3060, 8505}, {3015, 9000}, {3015, 9555}};
    std::vector<QRect> rects;
    // Every switch gets the same 450×435 twip size; the result has eight places, bit 0 first.
    for (const auto& place : places)
        rects.emplace_back(place[0], place[1], 450, 435);
    return rects;
}

} // namespace

// Port 21h's panel: data comes from port 21h, and direction from the command/status register at
// port 20h, which has no box of its own here.
const PortDescription& port21()
{
    // With no directionBox, the panel writes the register into the shared command/status box
    // passed to it. The data timer reads port 21h once per tick; the direction timer reads port
    // 20h twice. Clicks colour the state boxes. A register value of 00h or FEh enables all eight
    // switches; 01h or FFh disables them all.
    static const PortDescription description{
        .port = 0x21,
        .width = 8,
        .switches = "Command_PORT21",
        .ledsOn = "LED_ON_PORT_21",
        .ledsOff = "LED_OFF_PORT_21",
        .stateBoxes = "PORT_21",
        .weights = "Weight_PORT21",
        .switchPlaces = switchPlaces(),
        .ledOnPlaces = column(2310, 5880, 525, 360, 450, 8),
        .ledOffPlaces = column(2310, 5880, 525, 360, 450, 8),
        .colourStateBoxes = true,
        .dataTimer = "Port21_Read_Timer",
        .dataReads = 1,
        .dataText = &PortTexts::Port21,
        .ledFamily = rangeFamily({"Read_PortA_21_0_F", "Read_PortA_21_10_1F", "Read_PortA_21_20_2F",
                                  "Read_PortA_21_30_3F", "Read_PortA_21_40_4F", "Read_PortA_21_50_5F",
                                  "Read_PortA_21_60_6F", "Read_PortA_21_70_7F", "Read_PortA_21_80_8F",
                                  "Read_PortA_21_90_9F", "Read_PortA_21_A0_AF", "Read_PortA_21_B0_BF",
                                  "Read_PortA_21_C0_CF", "Read_PortA_21_D0_DF", "Read_PortA_21_E0_EF",
                                  "Read_PortA_21_F0_FF"},
                                 valueBits),
        .directionTimer = "Port21_Timer",
        .directionPort = 0x20,
        .directionReads = 2,
        .directionText = &PortTexts::Port20,
        .directionBox = std::nullopt,
        .directionFamily = rangeFamily({"PortA_21_0_F", "PortA_21_10_1F", "PortA_21_20_2F", "PortA_21_30_3F",
                                        "PortA_21_40_4F", "PortA_21_50_5F", "PortA_21_60_6F", "PortA_21_70_7F",
                                        "PortA_21_80_8F", "PortA_21_90_9F", "PortA_21_A0_AF", "PortA_21_B0_BF",
                                        "PortA_21_C0_CF", "PortA_21_D0_DF", "PortA_21_E0_EF", "PortA_21_F0_FF"},
                                       wholeBankWhileClear(0)),
    };
    return description;
}

} // namespace ports
