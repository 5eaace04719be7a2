// The five port panels: LED and direction procedures, switch clicks, the
// port timers, and what start-up, EXEC and RESET do to them.
#include "panel_fixture.h"

#include "primitives/hextext.h"

#include <set>

using ports::PortPanel;

namespace {

// Every hex text a byte can have, and texts that look like one but are not.
QStringList sweepTexts()
{
    QStringList texts;
    for (int v = 0; v < 256; ++v)
        texts << QString::number(v, 16).toUpper();
    texts << "" << "00" << "0A" << "a" << "5a" << "ff" << "100" << " 80" << "80 " << "080" << "-1";
    return texts;
}

// The value a text spells, when it is a byte's hex text exactly.
std::optional<int> byteOf(const QString& text)
{
    bool ok = false;
    const int v = text.toInt(&ok, 16);
    if (!ok || v < 0 || v > 255 || QString::number(v, 16).toUpper() != text)
        return std::nullopt;
    return v;
}

// What each port's LED procedures show for a text, if they list it.
std::optional<int> expectedLeds(int port, const QString& text)
{
    const auto v = byteOf(text);
    if (!v)
        return std::nullopt;
    if (port != 0x23)
        return *v;
    // Port 23h lists 00h–3Fh, and the texts 4F … FF showing their low six bits.
    if (*v <= 0x3F || (*v & 0x0F) == 0x0F)
        return *v & 0x3F;
    return std::nullopt;
}

// Which switches each port's direction procedures enable for a text.
std::optional<int> expectedEnabled(int port, const QString& text)
{
    const auto v = byteOf(text);
    if (!v)
        return std::nullopt;
    switch (port) {
    case 0x00:
    case 0x01: return ~*v & 0xFF;
    case 0x21: return (*v & 1) ? 0 : 0xFF;
    case 0x22: return (*v & 2) ? 0 : 0xFF;
    default:
        if (*v > 0x3F)
            return std::nullopt;
        return std::array{0x3F, 0x04, 0x24, 0x00}[static_cast<std::size_t>(*v >> 2 & 3)];
    }
}

PortPanel& panelOf(const PanelFixture& f, int port)
{
    for (const auto& p : f.form->panels())
        if (p->description().port == port)
            return *p;
    qFatal("no panel for port %x", port);
}

int litLeds(const PortPanel& p)
{
    int bits = 0;
    for (int bit = 0; bit < p.description().width; ++bit) {
        const bool on = p.ledOn(bit)->shown();
        if (on == p.ledOff(bit)->shown())
            return -1;   // an LED showing both pictures or none
        bits |= on << bit;
    }
    return bits;
}

void setLeds(PortPanel& p, int bits)
{
    for (int bit = 0; bit < p.description().width; ++bit) {
        p.ledOn(bit)->setVisible(bits >> bit & 1);
        p.ledOff(bit)->setVisible(!(bits >> bit & 1));
    }
}

int enabledSwitches(const PortPanel& p)
{
    int bits = 0;
    for (int bit = 0; bit < p.description().width; ++bit)
        bits |= p.switchPicture(bit)->isEnabled() << bit;
    return bits;
}

void setEnabled(PortPanel& p, int bits)
{
    for (int bit = 0; bit < p.description().width; ++bit)
        p.switchPicture(bit)->setEnabled(bits >> bit & 1);
}

// The values written to one port, from the call log.
QList<int> writes(const PanelFixture& f, int port)
{
    QList<int> values;
    for (const auto& call : f.sim->calls())
        if (call.member == "setio" && call.args[0].toNumber() == port)
            values << static_cast<int>(call.args[1].toNumber());
    return values;
}

QString switchName(const PortPanel& p, int bit)
{
    return QStringLiteral("%1(%2)").arg(p.description().switches).arg(bit);
}

// The state-box colours: light blue while a switch is off, light red while on.
const QColor kLightBlue(192, 192, 255);
const QColor kLightRed(255, 128, 128);

void addPortColumn()
{
    QTest::addColumn<int>("port");
    for (int port : {0x00, 0x01, 0x21, 0x22, 0x23})
        QTest::addRow("port %02Xh", port) << port;
}

} // namespace

class TestPorts : public QObject {
    Q_OBJECT
private slots:
    // Exactly the listed texts act, each through one procedure, and light
    // LED n exactly when bit n is set; every other text changes no LED.
    void ledProcedures_data() { addPortColumn(); }
    void ledProcedures()
    {
        QFETCH(int, port);
        PanelFixture f;
        PortPanel& p = panelOf(f, port);
        const int mask = (1 << p.description().width) - 1;
        for (const QString& text : sweepTexts()) {
            int listing = 0;
            for (const auto& procedure : p.description().ledFamily)
                for (const auto& c : procedure.cases)
                    listing += c.text == text;
            const auto expected = expectedLeds(port, text);
            QVERIFY2(listing == (expected ? 1 : 0), qPrintable(text));
            for (int sentinel : {0xA5 & mask, 0x5A & mask}) {
                setLeds(p, sentinel);
                f.form->portTexts.*p.description().dataText = text;
                p.runLedProcedures();
                QVERIFY2(litLeds(p) == expected.value_or(sentinel), qPrintable(text));
            }
        }
        QCOMPARE(f.sim->calls().size(), std::size_t(0));   // the procedures never call the simulator
    }

    // Switch i takes clicks exactly when the port's rule makes bit i an
    // input; a text no procedure lists leaves every switch as it was.
    void directionProcedures_data() { addPortColumn(); }
    void directionProcedures()
    {
        QFETCH(int, port);
        PanelFixture f;
        PortPanel& p = panelOf(f, port);
        const int mask = (1 << p.description().width) - 1;
        for (const QString& text : sweepTexts()) {
            for (int sentinel : {0x96 & mask, 0x69 & mask}) {
                setEnabled(p, sentinel);
                f.form->portTexts.*p.description().directionText = text;
                p.runDirectionProcedures();
                const auto expected = expectedEnabled(port, text);
                QVERIFY2(enabledSwitches(p) == (expected ? *expected & mask : sentinel), qPrintable(text));
            }
        }
    }

    // Clicks on the switches (-1: RESET) and the values each port receives.
    void clicks_data()
    {
        QTest::addColumn<int>("port");
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<QList<int>>("written");
        for (int port : {0x00, 0x01, 0x21, 0x22}) {
            QTest::addRow("%02Xh: switch 3 twice", port) << port << QList<int>{3, 3} << QList<int>{8, 0};
            QTest::addRow("%02Xh: switches 0 and 7", port) << port << QList<int>{0, 7} << QList<int>{1, 129};
            QTest::addRow("%02Xh: all eight", port)
                << port << QList<int>{0, 1, 2, 3, 4, 5, 6, 7} << QList<int>{1, 3, 7, 15, 31, 63, 127, 255};
            QTest::addRow("%02Xh: RESET keeps switches on", port)
                << port << QList<int>{1, 2, -1, 5} << QList<int>{2, 6, 0, 38};
        }
        QTest::newRow("23h: all six") << 0x23 << QList<int>{0, 1, 2, 3, 4, 5} << QList<int>{1, 3, 7, 15, 31, 63};
        QTest::newRow("23h: 0, 5, 0") << 0x23 << QList<int>{0, 5, 0} << QList<int>{1, 33, 32};
        QTest::newRow("23h: RESET keeps switches on") << 0x23 << QList<int>{1, 3, -1, 0} << QList<int>{2, 10, 0, 11};
    }
    void clicks()
    {
        QFETCH(int, port);
        QFETCH(QList<int>, clicks);
        PanelFixture f;
        PortPanel& p = panelOf(f, port);
        for (int bit : clicks)
            f.click(bit < 0 ? QStringLiteral("RESET") : switchName(p, bit));
        QTEST(writes(f, port), "written");
        // Each switch's LED and state follow its own clicks; RESET leaves them.
        for (int bit = 0; bit < p.description().width; ++bit) {
            const bool on = clicks.count(bit) % 2 == 1;
            QCOMPARE(p.stateBoxes[static_cast<std::size_t>(bit)].text, on ? QStringLiteral("ON") : QStringLiteral("OFF"));
            QCOMPARE(p.weights[static_cast<std::size_t>(bit)], on ? 1 << bit : 0);
            QCOMPARE(bool(litLeds(p) >> bit & 1), on);
        }
        for (const auto& other : f.form->panels())
            if (other->description().port != port)
                QCOMPARE(litLeds(*other), 0);
    }

    void clickEdgeCases()
    {
        PanelFixture f;
        PortPanel& p = panelOf(f, 0x00);
        f.click(switchName(p, 4));
        // A box that reads anything but "OFF" is turned off; only "ON" counts.
        p.stateBoxes[2].text = "on";
        p.weights[2] = 4;
        f.click(switchName(p, 2));
        QCOMPARE(p.stateBoxes[2].text, QStringLiteral("OFF"));
        // An index outside the bank changes no switch and writes the sum.
        p.onClick(9);
        p.onClick(-1);
        // A disabled switch takes no click.
        p.switchPicture(4)->setEnabled(false);
        f.click(switchName(p, 4));
        QCOMPARE(writes(f, 0), QList<int>({16, 16, 16, 16}));
        QCOMPARE(litLeds(p), 0x10);
    }

    // The banks of ports 21h, 22h and 23h colour a switch's state box light
    // red while it is on and light blue while it is off; ports 00h and 01h
    // colour none.
    void stateBoxColours_data()
    {
        QTest::addColumn<int>("port");
        QTest::addColumn<QColor>("offColour");
        QTest::addColumn<QColor>("onColour");
        QTest::newRow("00h") << 0x00 << QColor() << QColor();
        QTest::newRow("01h") << 0x01 << QColor() << QColor();
        QTest::newRow("21h") << 0x21 << kLightBlue << kLightRed;
        QTest::newRow("22h") << 0x22 << kLightBlue << kLightRed;
        QTest::newRow("23h") << 0x23 << kLightBlue << kLightRed;
    }
    void stateBoxColours()
    {
        QFETCH(int, port);
        QFETCH(QColor, offColour);
        QFETCH(QColor, onColour);
        PanelFixture f;
        PortPanel& p = panelOf(f, port);
        QCOMPARE(p.stateBoxes[3].colour, offColour);
        f.click(switchName(p, 3));
        QCOMPARE(p.stateBoxes[3].colour, onColour);
        QCOMPARE(p.stateBoxes[2].colour, offColour);
        f.click(switchName(p, 3));
        QCOMPARE(p.stateBoxes[3].colour, offColour);
    }

    // Port 22h: lighting LED 6 from the port also marks box 6 "on", without
    // changing its text; darkening it does not undo that.
    void port22LedSixColoursItsBox()
    {
        PanelFixture f;
        PortPanel& p22 = panelOf(f, 0x22);
        for (const char* text : {"3F", "80"}) {
            f.form->portTexts.Port22 = text;
            p22.runLedProcedures();
            QCOMPARE(p22.stateBoxes[6].colour, kLightBlue);
        }
        f.form->portTexts.Port22 = "C0";
        p22.runLedProcedures();
        QCOMPARE(p22.stateBoxes[6].colour, kLightRed);
        f.form->portTexts.Port22 = "0";
        p22.runLedProcedures();
        QCOMPARE(p22.stateBoxes[6].colour, kLightRed);
        QCOMPARE(p22.stateBoxes[6].text, QStringLiteral("OFF"));
        // Port 21h's LEDs colour nothing.
        f.form->portTexts.Port21 = "C0";
        panelOf(f, 0x21).runLedProcedures();
        QCOMPARE(panelOf(f, 0x21).stateBoxes[6].colour, kLightBlue);
    }

    // How often each timer reads the simulator per tick.
    void timerReads_data()
    {
        QTest::addColumn<QString>("timer");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("Port00_Read_Timer") << "Port00_Read_Timer" << QStringList{"getio(0h)", "getio(0h)"};
        QTest::newRow("Port00_Timer") << "Port00_Timer" << QStringList{"getio(2h)"};
        QTest::newRow("Port01_Read_Timer") << "Port01_Read_Timer" << QStringList{"getio(1h)"};
        QTest::newRow("Port01_Timer") << "Port01_Timer" << QStringList{"getio(3h)"};
        QTest::newRow("Port21_Read_Timer") << "Port21_Read_Timer" << QStringList{"getio(21h)"};
        QTest::newRow("Port21_Timer") << "Port21_Timer" << QStringList{"getio(20h)", "getio(20h)"};
        QTest::newRow("Port22_Read_Timer") << "Port22_Read_Timer" << QStringList{"getio(22h)", "getio(22h)"};
        QTest::newRow("Port22_Timer") << "Port22_Timer" << QStringList{"getio(20h)"};
        QTest::newRow("Port23_Read_Timer") << "Port23_Read_Timer" << QStringList{"getio(23h)"};
        QTest::newRow("Port23_Timer") << "Port23_Timer" << QStringList{"getio(20h)"};
    }
    void timerReads()
    {
        QFETCH(QString, timer);
        QFETCH(QStringList, calls);
        PanelFixture f;
        f.tick(timer);
        QCOMPARE(f.calls(), calls);
        // Every read must be a number; a text ends the program.
        f.sim->queueResult("getio", automation::Value("busy"));
        f.tick(timer);
        QCOMPARE(f.fatalErrors.size(), 1);
        QVERIFY(f.fatalErrors.front().contains("Member: getio"));
    }

    void dataTickShowsThePort()
    {
        PanelFixture f;
        PortPanel& p = panelOf(f, 0x00);
        f.sim->setPort(0x00, 0x5A);
        f.tick("Port00_Read_Timer");
        QCOMPARE(f.form->portTexts.Port00, QStringLiteral("5A"));
        QCOMPARE(litLeds(p), 0x5A);
        // 256 is no byte: its text "100" is kept but lights nothing.
        f.sim->queueResult("getio", automation::Value(256));
        f.sim->queueResult("getio", automation::Value(256));
        f.tick("Port00_Read_Timer");
        QCOMPARE(f.form->portTexts.Port00, QStringLiteral("100"));
        QCOMPARE(litLeds(p), 0x5A);
        // Port 23h lights the low six bits of 7Fh, and leaves 40h alone.
        PortPanel& p23 = panelOf(f, 0x23);
        f.sim->setPort(0x23, 0x7F);
        f.tick("Port23_Read_Timer");
        QCOMPARE(litLeds(p23), 0x3F);
        f.sim->setPort(0x23, 0x25);
        f.tick("Port23_Read_Timer");
        f.sim->setPort(0x23, 0x40);
        f.tick("Port23_Read_Timer");
        QCOMPARE(litLeds(p23), 0x25);
    }

    void directionTickShowsTheRegister()
    {
        PanelFixture f;
        PortPanel& p = panelOf(f, 0x00);
        QCOMPARE(p.registerBox()->text(), QStringLiteral("00"));
        f.sim->setPort(0x02, 0x1F);
        f.tick("Port00_Timer");
        QCOMPARE(f.form->portTexts.Port02, QStringLiteral("1F"));
        QCOMPARE(p.registerBox()->text(), QStringLiteral("1F"));
        QCOMPARE(enabledSwitches(p), 0xE0);
        f.sim->queueResult("getio", automation::Value(256));
        f.tick("Port00_Timer");
        QCOMPARE(p.registerBox()->text(), QStringLiteral("100"));
        QCOMPARE(enabledSwitches(p), 0xE0);
        f.sim->setPort(0x03, 0x05);
        f.tick("Port01_Timer");
        QCOMPARE(panelOf(f, 0x01).registerBox()->text(), QStringLiteral("5"));
    }

    // The command/status register at 20h: each of the three timers keeps it
    // in Port20, shows it in Text2 and enables its own bank.
    void commandStatus_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("enabled21");
        QTest::addColumn<int>("enabled22");
        QTest::addColumn<int>("enabled23");
        QTest::newRow("00") << 0x00 << "0" << 0xFF << 0xFF << 0x3F;
        QTest::newRow("01") << 0x01 << "1" << 0x00 << 0xFF << 0x3F;
        QTest::newRow("02") << 0x02 << "2" << 0xFF << 0x00 << 0x3F;
        QTest::newRow("04") << 0x04 << "4" << 0xFF << 0xFF << 0x04;
        QTest::newRow("08") << 0x08 << "8" << 0xFF << 0xFF << 0x24;
        QTest::newRow("0C") << 0x0C << "C" << 0xFF << 0xFF << 0x00;
        QTest::newRow("30") << 0x30 << "30" << 0xFF << 0xFF << 0x3F;
        QTest::newRow("3C") << 0x3C << "3C" << 0xFF << 0xFF << 0x00;
        QTest::newRow("FD") << 0xFD << "FD" << 0x00 << 0xFF << 0x24;    // 23h keeps what it had
        QTest::newRow("FF") << 0xFF << "FF" << 0x00 << 0x00 << 0x24;
    }
    void commandStatus()
    {
        QFETCH(int, value);
        QFETCH(QString, text);
        PanelFixture f;
        // Port 23h starts from mode 08h, to show that values above 3Fh leave it.
        f.sim->setPort(0x20, 0x08);
        f.tick("Port23_Timer");
        f.sim->setPort(0x20, static_cast<std::uint8_t>(value));
        for (const char* timer : {"Port21_Timer", "Port22_Timer", "Port23_Timer"}) {
            f.form->portTexts.Port20.clear();
            f.form->Text2->setText("00");
            f.tick(timer);
            QCOMPARE(f.form->portTexts.Port20, text);
            QCOMPARE(f.form->Text2->text(), text);
        }
        QTEST(enabledSwitches(panelOf(f, 0x21)), "enabled21");
        QTEST(enabledSwitches(panelOf(f, 0x22)), "enabled22");
        QTEST(enabledSwitches(panelOf(f, 0x23)), "enabled23");
    }

    void commandStatusOutOfRange()
    {
        PanelFixture f;
        f.sim->setPort(0x20, 0x01);
        f.tick("Port21_Timer");
        f.sim->queueResult("getio", automation::Value(7));
        f.sim->queueResult("getio", automation::Value(256));
        f.tick("Port21_Timer");
        QCOMPARE(f.form->Text2->text(), QStringLiteral("100"));
        QCOMPARE(enabledSwitches(panelOf(f, 0x21)), 0x00);
    }

    // From EXEC to RESET: timers run, direction disables switches, RESET
    // stops the timers and enables every switch but keeps what was switched on.
    void execThenReset()
    {
        PanelFixture f;
        PortPanel& p = panelOf(f, 0x00);
        f.clickAll({switchName(p, 1), switchName(p, 2), "GO", "EXEC"});
        QCOMPARE(f.runningOf(kPortTimers), kPortTimers);
        f.sim->setPort(0x02, 0xFF);
        f.sim->setPort(0x03, 0xFF);
        f.sim->setPort(0x20, 0x0F);
        for (const QString& timer : kPortTimers)
            f.tick(timer);
        for (const auto& panel : f.form->panels())
            QCOMPARE(enabledSwitches(*panel), 0);
        f.sim->setPort(0x00, 0x81);
        f.tick("Port00_Read_Timer");
        QCOMPARE(litLeds(p), 0x81);

        f.click("RESET");
        QCOMPARE(f.runningOf(kPortTimers), QStringList());
        for (const auto& panel : f.form->panels()) {
            QCOMPARE(enabledSwitches(*panel), (1 << panel->description().width) - 1);
            QCOMPARE(f.sim->port(panel->description().port), 0);
        }
        QCOMPARE(litLeds(p), 0x81);   // the LEDs keep the last pattern
        QCOMPARE(p.stateBoxes[1].text, QStringLiteral("ON"));
        QCOMPARE(p.weights[2], 4);
        QCOMPARE(p.registerBox()->text(), QStringLiteral("FF"));
        f.click(switchName(p, 5));
        QCOMPARE(f.sim->port(0x00), 38);
    }
};

QTEST_MAIN(TestPorts)
#include "test_ports.moc"
