#pragma once

#include "panel/simulator_link.h"
#include "ports/port_description.h"
#include "primitives/picture.h"
#include "primitives/text_box.h"

#include <QColor>
#include <QTimer>

#include <array>
#include <vector>

namespace ports {

// One I/O port panel: a column of switches, each with an LED to its left, a
// state box and a weight per switch, a data timer that shows the port's value
// on the LEDs and a direction timer that decides which switches take clicks.
// Everything that differs between ports comes from its PortDescription.
class PortPanel {
public:
    // A switch's on/off state. The boxes are state only: the user sees a
    // switch's state through its LED.
    struct StateBox {
        QString text = QStringLiteral("OFF");
        QColor colour;   // kept for the banks that colour their boxes
    };

    PortPanel(const PortDescription& description, primitives::PictureCanvas* canvas, QWidget* window, PortTexts& texts,
              primitives::TextBox* commandStatusBox,
              panel::SimulatorLink& simulator);

    const PortDescription& description() const { return description_; }

    // The click handler of the switch array: toggles switch index and writes
    // the bank's value to the port. An index outside the bank changes no
    // switch; the value is written all the same.
    void onClick(int index);
    // A tick of the data timer.
    void onTick_Data();
    // A tick of the direction timer.
    void onTick_Direction();

    // The LED procedures, in order, on the port's current text: each acts
    // only on a text it lists.
    void runLedProcedures();
    // The direction procedures, in order, on the register's current text.
    void runDirectionProcedures();

    // Start-up hides the lit LED picture of each bit.
    void hideLitLed(int bit);
    // RESET makes every switch take clicks again.
    void enableAllSwitches();

    QTimer& dataTimer() { return dataTimer_; }
    QTimer& directionTimer() { return directionTimer_; }
    primitives::Picture* switchPicture(int bit) const { return switches_[static_cast<std::size_t>(bit)]; }
    primitives::Picture* ledOn(int bit) const { return ledsOn_[static_cast<std::size_t>(bit)]; }
    primitives::Picture* ledOff(int bit) const { return ledsOff_[static_cast<std::size_t>(bit)]; }
    primitives::TextBox* registerBox() const { return registerBox_; }

    std::vector<StateBox> stateBoxes;
    std::array<qint16, 21> weights{};

    // The value a click writes: the sum of the weights of the switches whose
    // box reads exactly "ON".
    int bankValue() const;

private:
    automation::Value readPort(int port, int reads);
    void showLeds(int bits);
    // Runs the family's procedures in order; each applies the bits of the
    // case that equals text, if it lists one.
    template <typename Apply>
    static void runFamily(const Family& family, const QString& text, Apply apply);

    const PortDescription& description_;
    PortTexts& texts_;
    panel::SimulatorLink& simulator_;
    std::vector<primitives::Picture*> switches_;
    std::vector<primitives::Picture*> ledsOn_;
    std::vector<primitives::Picture*> ledsOff_;
    primitives::TextBox* registerBox_;
    QTimer dataTimer_;
    QTimer directionTimer_;
};

} // namespace ports
