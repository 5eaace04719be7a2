// Port 01h: eight switches and LEDs; its direction register is I/O port 03h.
#include "ports/port_description.h"

namespace ports {

// Port 01h's panel: data is read from port 01h once per tick, and direction from port 03h, which
// is shown in box Port_B_03, 330 twips below port 00h's box.
const PortDescription& port01()
{
    // Built once, on the first call. The grid matches port 00h's, 1500 twips further right: switch
    // n is at (4620, 1260 + 525·n), e.g. bit 7 at top 4935, with its LEDs at left 3885. Direction
    // 0Fh enables switches 4–7 only; 00h enables all eight.
    static const PortDescription description{
        .port = 0x01,
        .width = 8,
        .switches = "Command_PORT01",
        .ledsOn = "LED_ON_PORT_01",
        .ledsOff = "LED_OFF_PORT_01",
        .stateBoxes = "PORT_01",
        .weights = "Weight_PORT01",
        .switchPlaces = column(4620, 1260, 525, 465, 480, 8),
        .ledOnPlaces = column(3885, 1260, 525, 360, 450, 8),
        .ledOffPlaces = column(3885, 1260, 525, 360, 450, 8),
        .dataTimer = "Port01_Read_Timer",
        .dataReads = 1,
        .dataText = &PortTexts::Port01,
        .ledFamily = rangeFamily({"Read_PortB_0_F", "Read_PortB_10_1F", "Read_PortB_20_2F", "Read_PortB_30_3F",
                                  "Read_PortB_40_4F", "Read_PortB_50_5F", "Read_PortB_60_6F", "Read_PortB_70_7F",
                                  "Read_PortB_80_8F", "Read_PortB_90_9F", "Read_PortB_A0_AF", "Read_PortB_B0_BF",
                                  "Read_PortB_C0_CF", "Read_PortB_D0_DF", "Read_PortB_E0_EF", "Read_PortB_F0_FF"},
                                 valueBits),
        .directionTimer = "Port01_Timer",
        .directionPort = 0x03,
        .directionReads = 1,
        .directionText = &PortTexts::Port03,
        .directionBox = RegisterBox{"Port_B_03", QRect(9900, 5730, 315, 285)},
        .directionFamily = rangeFamily({"PortB_0_F", "PortB_10_1F", "PortB_20_2F", "PortB_30_3F", "PortB_40_4F",
                                        "PortB_50_5F", "PortB_60_6F", "PortB_70_7F", "PortB_80_8F", "PortB_90_9F",
                                        "PortB_A0_AF", "PortB_B0_BF", "PortB_C0_CF", "PortB_D0_DF", "PortB_E0_EF",
                                        "PortB_F0_FF"},
                                       inputsFromDirectionRegister),
    };
    return description;
}

} // namespace ports
