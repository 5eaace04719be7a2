/*
 * Builds and drives one port panel from its PortDescription. Per bit, the constructor places a
 * dark LED, a lit LED and a clickable switch, and it names and times two timers without starting
 * them. A click toggles a state box and weight, then writes the bank's sum to the port. A data
 * tick stores the port's hex text and lights LEDs through the LED family. A direction tick stores
 * and shows the register and enables switches through the direction family.
 */
#include "ports/port_panel.h"

#include "primitives/artwork.h"
#include "primitives/hextext.h"
#include "primitives/text_box.h"

namespace ports {

namespace {

constexpr int kDataInterval = 500;
constexpr int kDirectionInterval = 600;

// Gives an array element's name, e.g. indexed("LED_ON_PORT_00", 3) is "LED_ON_PORT_00(3)".
QString indexed(const QString& array, int index)
{
    return QStringLiteral("%1(%2)").arg(array).arg(index);
}

} // namespace

PortPanel::PortPanel(const PortDescription& description, primitives::PictureCanvas* canvas, QWidget* window,
                     PortTexts& texts, primitives::TextBox* commandStatusBox, panel::SimulatorLink& simulator)
    : stateBoxes(static_cast<std::size_t>(description.width)),
      description_(description),
      texts_(texts),
      simulator_(simulator),
      registerBox_(commandStatusBox)
{
    // Banks that colour their boxes start every box light blue; the others keep a default, invalid
    // QColor.
    if (description.colourStateBoxes)
        for (StateBox& box : stateBoxes)
            box.colour = kStateOffColour;

    // Pictures stack in creation order, so each lit LED lies over its dark one; visibility decides
    // which of the two shows.
    for (int bit = 0; bit < description.width; ++bit) {
        const auto b = static_cast<std::size_t>(bit);
        const QRect& off = description.ledOffPlaces[b];
        const QRect& on = description.ledOnPlaces[b];
        ledsOff_.push_back(new primitives::Picture(canvas, indexed(description.ledsOff, bit), off,
                                              primitives::artwork::svg(QStringLiteral(":/led_off.svg"),
                                                                  primitives::twipsToPixels(off).size()),
                                              false));
        ledsOn_.push_back(new primitives::Picture(canvas, indexed(description.ledsOn, bit), on,
                                             primitives::artwork::svg(QStringLiteral(":/led_on.svg"),
                                                                 primitives::twipsToPixels(on).size()),
                                             false));
        const QRect& place = description.switchPlaces[b];
        const QSize size = primitives::twipsToPixels(place).size();
        auto* picture = new primitives::Picture(canvas, indexed(description.switches, bit), place,
                                           primitives::artwork::svg(QStringLiteral(":/switch.svg"), size), true);
        picture->setDisabledArt(primitives::artwork::svg(QStringLiteral(":/switch_disabled.svg"), size));
        switches_.push_back(picture);
    }

    // A port with its own direction register gets its own box, starting at "00"; otherwise the
    // shared command/status box passed in is used.
    if (description.directionBox)
        registerBox_ = new primitives::TextBox(window, description.directionBox->name, description.directionBox->twips,
                                          QStringLiteral("00"));

    // The timers are the window's, findable by name like its display timers.
    dataTimer_.setParent(window);
    directionTimer_.setParent(window);
    dataTimer_.setObjectName(description.dataTimer);
    dataTimer_.setInterval(kDataInterval);
    directionTimer_.setObjectName(description.directionTimer);
    directionTimer_.setInterval(kDirectionInterval);
}

void PortPanel::onClick(int index)
{
    if (index >= 0 && index < description_.width) {
        const auto i = static_cast<std::size_t>(index);
        StateBox& box = stateBoxes[i];
        // The box text decides the toggle, so anything other than exactly "OFF" turns the switch
        // off.
        if (box.text == QLatin1String("OFF")) {
            box.text = QStringLiteral("ON");
            if (description_.colourStateBoxes)
                box.colour = kStateOnColour;
            // Bit n weighs 1 << n, e.g. switch 5 adds 32.
            weights[i] = static_cast<qint16>(1 << index);
            ledsOn_[i]->setVisible(true);
            ledsOff_[i]->setVisible(false);
        } else {
            box.text = QStringLiteral("OFF");
            if (description_.colourStateBoxes)
                box.colour = kStateOffColour;
            weights[i] = 0;
            ledsOn_[i]->setVisible(false);
            ledsOff_[i]->setVisible(true);
        }
    }
    simulator_.setio(description_.port, bankValue());
}

int PortPanel::bankValue() const
{
    // Summed as qint16: switches 0, 2 and 7 on give 1 + 4 + 128 = 133.
    qint16 sum = 0;
    for (std::size_t i = 0; i < stateBoxes.size(); ++i)
        if (stateBoxes[i].text == QLatin1String("ON"))
            sum = static_cast<qint16>(sum + weights[i]);
    return sum;
}

automation::Value PortPanel::readPort(int port, int reads)
{
    // Earlier reads of a tick are only checked to be numbers.
    for (int i = 1; i < reads; ++i)
        simulator_.getio(port).toNumber();
    // Only the last read is returned; with reads 2 the port is read twice per tick.
    return simulator_.getio(port);
}

template <typename Apply>
void PortPanel::runFamily(const Family& family, const QString& text, Apply apply)
{
    // Every procedure runs in turn. Within one, the first case equal to text applies and the rest
    // are skipped, so two procedures listing the same text both apply.
    for (const Procedure& procedure : family) {
        for (const Case& c : procedure.cases) {
            if (c.text == text) {
                apply(c.bits);
                break;
            }
        }
    }
}

void PortPanel::onTick_Data()
{
    // Stored before the procedures run, since they match against the stored text, not the value
    // just read.
    texts_.*description_.dataText = primitives::hexText(readPort(description_.port, description_.dataReads));
    runLedProcedures();
}

void PortPanel::runLedProcedures()
{
    runFamily(description_.ledFamily, texts_.*description_.dataText, [this](int bits) { showLeds(bits); });
}

void PortPanel::showLeds(int bits)
{
    for (int bit = 0; bit < description_.width; ++bit) {
        const auto b = static_cast<std::size_t>(bit);
        // E.g. bits 05h lights LEDs 0 and 2 and darkens the rest.
        if (bits >> bit & 1) {
            ledsOn_[b]->setVisible(true);
            // Only this colours a state box here; clearing the bit leaves its colour as it was.
            if (bit == description_.ledWriteColoursStateBox)
                stateBoxes[b].colour = kStateOnColour;
            ledsOff_[b]->setVisible(false);
        } else {
            ledsOff_[b]->setVisible(true);
            ledsOn_[b]->setVisible(false);
        }
    }
}

void PortPanel::onTick_Direction()
{
    QString& text = texts_.*description_.directionText;
    text = primitives::hexText(readPort(description_.directionPort, description_.directionReads));
    registerBox_->write(text);
    runDirectionProcedures();
}

void PortPanel::runDirectionProcedures()
{
    // Each applied case sets every switch at once, e.g. F0h enables switches 4–7 and disables 0–3.
    runFamily(description_.directionFamily, texts_.*description_.directionText, [this](int enabled) {
        for (int bit = 0; bit < description_.width; ++bit)
            switches_[static_cast<std::size_t>(bit)]->setEnabled(enabled >> bit & 1);
    });
}

void PortPanel::hideLitLed(int bit)
{
    ledsOn_[static_cast<std::size_t>(bit)]->setVisible(false);
}

void PortPanel::enableAllSwitches()
{
    for (primitives::Picture* picture : switches_)
        picture->setEnabled(true);
}

} // namespace ports
