#pragma once

#include <QColor>
#include <QRect>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace ports {

// The last value read from each I/O port, as hex text; empty until the first
// read. Port20, the command/status register, is shared by the panels of
// ports 21h, 22h and 23h.
struct PortTexts {
    QString Port00;
    QString Port01;
    QString Port02;
    QString Port03;
    QString Port20;
    QString Port21;
    QString Port22;
    QString Port23;
};

// One hex text that a procedure lists, and the bits it applies: the LEDs to
// light for an LED procedure, the switches to enable for a direction procedure.
struct Case {
    QString text;
    int bits;
};

// A procedure acts only when the text equals one of its cases exactly.
struct Procedure {
    QString name;
    std::vector<Case> cases;
};

// The procedures a timer calls, in the order it calls them.
using Family = std::vector<Procedure>;

// Procedure k of the family lists the hex texts of the values 16k … 16k + 15,
// each applying rule(value).
Family rangeFamily(const std::vector<QString>& names, const std::function<int(int value)>& rule);

// LED rule: LED n lights exactly when bit n of the value is set.
int valueBits(int value);

// Direction rules: the switches that a register value leaves enabled.
// A bit that is 0 in the port's own direction register is an input.
int inputsFromDirectionRegister(int value);
// All switches of the bank are inputs while one bit of the command/status
// register is 0.
std::function<int(int)> wholeBankWhileClear(int commandBit);

struct RegisterBox {
    QString name;
    QRect twips;
};

// The box that shows the command/status register (I/O port 20h).
inline const RegisterBox kCommandStatusBox{QStringLiteral("Text2"), QRect(9450, 7890, 315, 285)};

// State box colours of the banks that colour them: light red while a switch
// is on, light blue while it is off.
inline const QColor kStateOnColour(255, 128, 128);
inline const QColor kStateOffColour(192, 192, 255);

// Everything that makes one port panel what it is. The panel itself is the
// same component for every port.
struct PortDescription {
    int port;
    int width;   // switches and LEDs, bit 0 at the top

    // Control and table names.
    QString switches;
    QString ledsOn;
    QString ledsOff;
    QString stateBoxes;
    QString weights;

    // Places in twips, by bit.
    std::vector<QRect> switchPlaces;
    std::vector<QRect> ledOnPlaces;
    std::vector<QRect> ledOffPlaces;

    // Whether a click colours the clicked switch's state box.
    bool colourStateBoxes = false;
    // An LED write that lights this bit also gives its state box the "on"
    // colour (-1: none).
    int ledWriteColoursStateBox = -1;

    // Data timer: reads the port, keeps the hex text, runs the LED family.
    QString dataTimer;
    int dataReads;                 // getio calls per tick; all but the last must read as numbers
    QString PortTexts::*dataText;
    Family ledFamily;

    // Direction timer: reads the register, keeps and shows its hex text,
    // runs the direction family.
    QString directionTimer;
    int directionPort;
    int directionReads;
    QString PortTexts::*directionText;
    std::optional<RegisterBox> directionBox;   // none: the shared command/status box
    Family directionFamily;
};

// A column of places: bit n at (left, top + step·n).
std::vector<QRect> column(int left, int top, int step, int width, int height, int count);

// The five panels, in the order start-up, EXEC and RESET take them.
const std::vector<PortDescription>& allPorts();

} // namespace ports
