// Port 00h: eight switches and LEDs; its direction register is I/O port 02h.
#include "ports/port_description.h"

namespace ports {

// Port 00h's panel: data is read from port 00h twice per tick, and direction from port 02h, which
// is shown in its own box Port_A_02.
const PortDescription& port00()
{
    // A function-local static, built on the first call and alive until exit, so the returned
    // reference stays valid. Switch n sits at top 1260 + 525·n twips, e.g. bit 3 at 2835, with its
    // LEDs 600 twips to its left. The sixteen names list 00h–FFh, sixteen values each; direction
    // FEh leaves only switch 0 enabled.
    static const PortDescription description{
        .port = 0x00,
        .width = 8,
        .switches = "Command_PORT00",
        .ledsOn = "LED_ON_PORT_00",
        .ledsOff = "LED_OFF_PORT_00",
        .stateBoxes = "PORT_00",
        .weights = "Weight_PORT00",
        .switchPlaces = column(3120, 1260, 525, 465, 480, 8),
        .ledOnPlaces = column(2520, 1260, 525, 360, 450, 8),
        .ledOffPlaces = column(2520, 1260, 525, 360, 450, 8),
        .dataTimer = "Port00_Read_Timer",
        .dataReads = 2,
        .dataText = &PortTexts::Port00,
        .ledFamily = rangeFamily({"Read_PortA_0_F", "Read_PortA_10_1F", "Read_PortA_20_2F", "Read_PortA_30_3F",
                                  "Read_PortA_40_4F", "Read_PortA_50_5F", "Read_PortA_60_6F", "Read_PortA_70_7F",
                                  "Read_PortA_80_8F", "Read_PortA_90_9F", "Read_PortA_A0_AF", "Read_PortA_B0_BF",
                                  "Read_PortA_C0_CF", "Read_PortA_D0_DF", "Read_PortA_E0_EF", "Read_PortA_F0_FF"},
                                 valueBits),
        .directionTimer = "Port00_Timer",
        .directionPort = 0x02,
        .directionReads = 1,
        .directionText = &PortTexts::Port02,
        .directionBox = RegisterBox{"Port_A_02", QRect(9900, 5400, 315, 285)},
        .directionFamily = rangeFamily({"PortA_0_F", "PortA_10_1F", "PortA_20_2F", "PortA_30_3F", "PortA_40_4F",
                                        "PortA_50_5F", "PortA_60_6F", "PortA_70_7F", "PortA_80_8F", "PortA_90_9F",
                                        "PortA_A0_AF", "PortA_B0_BF", "PortA_C0_CF", "PortA_D0_DF", "PortA_E0_EF",
                                        "PortA_F0_FF"},
                                       inputsFromDirectionRegister),
    };
    return description;
}

} // namespace ports
