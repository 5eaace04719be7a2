// The keypad: hex keys, command keys and RESET, driven by real clicks.
#include "panel_fixture.h"

namespace {

// What a key does to a display timer: switches it "on", switches it "off",
// or leaves it as it was ("kept").
bool runsAfter(const QString& effect, bool before)
{
    // "on" gives true and "off" gives false, while "kept" returns the state before the key: "kept"
    // with before = false gives false.
    return effect == QLatin1String("on") || (effect == QLatin1String("kept") && before);
}

// The two states the display timers are in before a key in the tables below:
// both running (as after start-up) and both off (as RESET leaves them), so
// that a key that fails to switch a timer on, or switches off one that it
// should keep, shows in one of them.
const bool kTimerStatesBefore[] = {true, false};

// Only the address and data display timers are set here; start() reuses each timer's existing
// interval.
void setDisplayTimers(PanelFixture& f, bool running)
{
    for (const char* name : {"Address_Disp_Timer", "Data_Disp_Timer"}) {
        if (running)
            f.timer(name)->start();
        else
            f.timer(name)->stop();
    }
}

// Key codes reach 1800h as decimal text, so keyText(16) gives setmem(1800h,"16") in the fixture's
// call format.
QString keyText(int code)
{
    return QStringLiteral("setmem(1800h,\"%1\")").arg(code);
}

} // namespace

class TestKeys : public QObject {
    Q_OBJECT
private slots:
    // Hex keys of both shapes in every mode: what reaches the simulator,
    // what each display timer does, and what the digits show (empty: what
    // they showed before).
    void hexKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("addressTimer");
        QTest::addColumn<QString>("dataTimer");
        QTest::addColumn<QStringList>("digits");

        // In register-examine mode a key leads to reads of the register index at 20FDh and then of
        // the two data bytes.
        const QStringList examReads{"getmem(20FDh)", "getmem(20FBh)", "getmem(20FCh)"};
        struct Key {
            const char* name;
            int code;
            QStringList label;
        };
        // Keys 0 and 3 have no label of their own. In register-examine mode they send nothing to
        // the simulator, while keys 4, 6, A and F first send their code and then draw their own
        // label.
        const Key keys[] = {
            {"Ket_0", 0, {}},
            {"Ket_3", 3, {}},
            {"Ket_4", 4, {"S", "P", "H", "DOT"}},
            {"Ket_6", 6, {"P", "C", "H", "DOT"}},
            {"Ket_A", 10, {"A", "DOT", "BLANK", "BLANK"}},
            {"Ket_F", 15, {"F", "DOT", "BLANK", "BLANK"}},
        };
        for (const Key& k : keys) {
            // Outside register-examine mode every hex key writes its code to 1800h and then raises
            // RST 5.5.
            const QStringList sent{keyText(k.code), "i8085rst55()"};
            const bool secondShape = !k.label.isEmpty();
            // In register-examine mode the label of 20FDh (2: C.) is drawn,
            // then the key's own label replaces it; data from 20FBh, 20FCh.
            const QStringList examDigits =
                (secondShape ? k.label : QStringList{"C", "DOT", "BLANK", "BLANK"}) + QStringList{"4", "E"};
            auto row = [&](const char* mode) -> QTestData& { return QTest::addRow("%s %s", k.name, mode); };
            // When a GO is pending or an address is being entered, the address timer is switched
            // on and the data timer off. A plain key does the reverse, and register-examine mode
            // keeps both timers. A pending GO takes precedence over register-examine mode.
            row("go pending") << QString(k.name) << QString("go") << sent << "on" << "off" << QStringList();
            row("register examine") << QString(k.name) << QString("exam")
                                    << ((secondShape ? sent : QStringList()) + examReads) << "kept" << "kept"
                                    << examDigits;
            row("go pending in register examine") << QString(k.name) << QString("go+exam") << sent << "on" << "off"
                                                  << QStringList();
            row("address entry") << QString(k.name) << QString("entry") << sent << "on" << "off" << QStringList();
            row("plain") << QString(k.name) << QString("plain") << sent << "off" << "on" << QStringList();
        }
    }
    void hexKeys()
    {
        QFETCH(QString, key);
        QFETCH(QString, mode);
        QFETCH(QString, addressTimer);
        QFETCH(QString, dataTimer);
        QFETCH(QStringList, digits);
        // Each row runs twice, first with the display timers running and then with them stopped,
        // because runsAfter resolves "kept" differently in each state.
        for (bool before : kTimerStatesBefore) {
            PanelFixture f;
            f.sim->setMemory(0x20FD, 2);
            f.sim->setMemory(0x20FB, 0x04);
            f.sim->setMemory(0x20FC, 0x0E);
            // "go" and "go+exam" set Go_Pending, "exam" and "go+exam" set Exam_Reg_Mode, and only
            // "entry" sets Address_Entry.
            f.form->Go_Pending = mode.startsWith("go");
            f.form->Exam_Reg_Mode = mode.endsWith("exam");
            f.form->Address_Entry = mode == "entry";
            setDisplayTimers(f, before);
            const QStringList digitsBefore = f.digits();
            f.click(key);
            QTEST(f.calls(), "calls");
            QCOMPARE(f.running("Address_Disp_Timer"), runsAfter(addressTimer, before));
            QCOMPARE(f.running("Data_Disp_Timer"), runsAfter(dataTimer, before));
            QCOMPARE(f.digits(), digits.isEmpty() ? digitsBefore : digits);
            // Every hex key, in every mode, clears Show_Current_Data.
            QVERIFY(!f.form->Show_Current_Data);
        }
    }

    // Whether the last EXEC of a sequence starts the program.
    void execAcceptance_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("after start-up") << QStringList{"EXEC"} << false;
        QTest::newRow("after RESET") << QStringList{"RESET", "EXEC"} << false;
        QTest::newRow("GO EXEC") << QStringList{"GO", "EXEC"} << true;
        QTest::newRow("twice") << QStringList{"GO", "EXEC", "EXEC"} << false;
        QTest::newRow("GO, address keys, EXEC") << QStringList{"GO", "Ket_2", "Ket_0", "Ket_F", "EXEC"} << true;
        QTest::newRow("GO Next EXEC") << QStringList{"GO", "Next", "EXEC"} << true;
        QTest::newRow("GO EXAM_REG VECT_INTR EXEC") << QStringList{"GO", "EXAM_REG", "VECT_INTR", "EXEC"} << true;
        QTest::newRow("GO SUB_MEM EXEC") << QStringList{"GO", "SUB_MEM", "EXEC"} << false;
        QTest::newRow("GO RESET EXEC") << QStringList{"GO", "RESET", "EXEC"} << false;
        QTest::newRow("single step: GO Next EXEC") << QStringList{"SINGLE_STEP", "GO", "Next", "EXEC"} << false;
    }
    void execAcceptance()
    {
        QFETCH(QStringList, keys);
        QFETCH(bool, accepted);
        PanelFixture f;
        // Every key except the final EXEC is clicked first. The port timer state is recorded
        // because an earlier accepted EXEC, as in "twice", leaves the port timers running.
        f.clickAll(keys.mid(0, keys.size() - 1));
        const bool timersRanBefore = f.running("Port00_Timer");
        // The data digits are preset to 5 and A, so an accepted EXEC can be seen keeping them and
        // a refused one blanking them.
        f.form->display()->holders.setData("5", "A");
        f.form->display()->Show_Data_Digits();
        f.sim->clearCalls();
        f.click("EXEC");
        if (accepted) {
            // An accepted EXEC sends key code 16 and RST 5.5 and draws E, E, C and a point. A
            // refused one calls nothing and draws Err with every other digit blank.
            QCOMPARE(f.calls(), QStringList({keyText(16), "i8085rst55()"}));
            QCOMPARE(f.digits(), QStringList({"E", "E", "C", "DOT", "5", "A"}));
        } else {
            QCOMPARE(f.calls(), QStringList());
            QCOMPARE(f.digits(), QStringList({"E", "r", "r", "BLANK", "BLANK", "BLANK"}));
        }
        // An accepted EXEC starts every port timer; a turned-away one leaves them.
        QCOMPARE(f.runningOf(kPortTimers), accepted || timersRanBefore ? kPortTimers : QStringList());
        // EXEC stops both display timers and leaves Show_Current_Data set and Go_Pending clear,
        // whether or not it is accepted.
        QVERIFY(!f.running("Address_Disp_Timer") && !f.running("Data_Disp_Timer"));
        QVERIFY(f.form->Show_Current_Data && !f.form->Go_Pending);
    }

    // EXEC's port timers, seen by what they read when they first tick:
    // every data timer after 500 ms, in the order EXEC started them, then
    // every direction timer after 600 ms, likewise.
    void execStartsThePortTimers()
    {
        PanelFixture f;
        f.click("GO");
        f.click("EXEC");
        QStringList reads;
        const auto portReads = [&] {
            reads.clear();
            for (const QString& call : f.calls())
                if (call.startsWith("getio"))
                    reads << call.mid(6).chopped(2);
            return reads.size();
        };
        // Unlike the manual ticks elsewhere, QTRY_VERIFY_WITH_TIMEOUT runs the event loop, so the
        // port timers really fire. The lambda keeps each getio port: "getio(21h)" becomes "21h)"
        // after mid(6) and "21" after chopped(2). The first seven reads come from the 500 ms
        // timers and the next six from the 600 ms ones.
        QTRY_VERIFY_WITH_TIMEOUT(portReads() >= 13, 5000);
        QCOMPARE(reads.mid(0, 13), QStringList({"0", "0", "1", "21", "22", "22", "23",   // data timers
                                                "2", "3", "20", "20", "20", "20"}));     // direction timers
    }

    // Next outside single-step and register-examine mode shows the address
    // after the monitor's current one at once, carrying into the high byte.
    void nextAddress_data()
    {
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::addColumn<QStringList>("digits");
        QTest::newRow("203F") << 0x3F << 0x20 << QStringList{"2", "0", "4", "0"};
        QTest::newRow("2009") << 0x09 << 0x20 << QStringList{"2", "0", "0", "A"};
        QTest::newRow("carry 20FF") << 0xFF << 0x20 << QStringList{"2", "1", "0", "0"};
        QTest::newRow("wrap FFFF") << 0xFF << 0xFF << QStringList{"0", "0", "0", "0"};
        QTest::newRow("0000") << 0x00 << 0x00 << QStringList{"0", "0", "0", "1"};
    }
    void nextAddress()
    {
        QFETCH(int, low);
        QFETCH(int, high);
        PanelFixture f;
        f.sim->setMemory(0x20F6, static_cast<std::uint8_t>(low));
        f.sim->setMemory(0x20F7, static_cast<std::uint8_t>(high));
        // SUB_MEM is clicked first, and the log is then cleared, so only Next's calls are
        // compared.
        f.click("SUB_MEM");
        f.sim->clearCalls();
        f.click("Next");
        QTEST(f.digits().mid(0, 4), "digits");
        // Next reads the low byte at 20F6h before the high byte at 20F7h, then sends key code 17
        // with RST 5.5. It clears Address_Entry, sets Show_Current_Data, stops the address timer
        // and leaves the data timer running.
        QCOMPARE(f.calls(), QStringList({"getmem(20F6h)", "getmem(20F7h)", keyText(17), "i8085rst55()"}));
        QVERIFY(!f.form->Address_Entry && f.form->Show_Current_Data);
        QVERIFY(!f.running("Address_Disp_Timer") && f.running("Data_Disp_Timer"));
    }

    void nextInRegisterExamine()
    {
        PanelFixture f;
        f.sim->setMemory(0x20FD, 7);
        f.sim->setMemory(0x20FA, 0x0C);
        f.sim->setMemory(0x20FB, 0x02);
        f.click("EXAM_REG");
        // EXAM_REG writes 0 to 20FDh, so the index is set to 7 again afterwards for Next to read.
        f.sim->setMemory(0x20FD, 7);   // the monitor moved on to H
        f.sim->clearCalls();
        f.click("Next");
        // In register-examine mode, Next reads the index and both data bytes before it sends key
        // code 17.
        QCOMPARE(f.calls(), QStringList({"getmem(20FDh)", "getmem(20FAh)", "getmem(20FBh)", keyText(17),
                                         "i8085rst55()"}));
        // The label for index 7 is H with a point. The data digits show 20FBh on the left and
        // 20FAh on the right, giving 2 and C.
        QCOMPARE(f.digits(), QStringList({"H", "DOT", "BLANK", "BLANK", "2", "C"}));
    }

    // The command keys' effects on the modes, the display timers and the
    // simulator.
    void commandKeys_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("fields");   // exam single show entry go, as 0/1
        QTest::addColumn<QString>("addressTimer");
        QTest::addColumn<QString>("dataTimer");
        QTest::newRow("EXAM_REG") << QStringList() << "EXAM_REG"
                                  << QStringList{"setmem(20FDh,0h)", keyText(20), "i8085rst55()"} << "10100" << "kept"
                                  << "kept";
        QTest::newRow("GO") << QStringList{"EXAM_REG"} << "GO" << QStringList{keyText(18), "i8085rst55()"} << "00001"
                            << "kept" << "off";
        // Next in single-step mode raises TRAP and sends no key code.
        QTest::newRow("Next single step") << QStringList{"SINGLE_STEP", "Ket_1"} << "Next"
                                          << QStringList{"i8085trap()"} << "01110" << "kept" << "kept";
        // With a GO pending, Next calls nothing and stops both display timers.
        QTest::newRow("Next go pending") << QStringList{"GO"} << "Next" << QStringList() << "00001" << "off" << "off";
        QTest::newRow("SINGLE_STEP") << QStringList{"EXAM_REG", "GO"} << "SINGLE_STEP"
                                     << QStringList{keyText(21), "i8085rst55()"} << "01110" << "on" << "on";
        QTest::newRow("SUB_MEM") << QStringList{"EXAM_REG", "GO"} << "SUB_MEM"
                                 << QStringList{keyText(19), "i8085rst55()"} << "00010" << "kept" << "off";
        QTest::newRow("VECT_INTR go pending") << QStringList{"GO"} << "VECT_INTR" << QStringList{"i8085rst75()"}
                                              << "00001" << "kept" << "kept";
        QTest::newRow("VECT_INTR single step") << QStringList{"SINGLE_STEP"} << "VECT_INTR"
                                               << QStringList{"i8085rst75()"} << "01110" << "kept" << "kept";
        QTest::newRow("VECT_INTR examine") << QStringList{"EXAM_REG"} << "VECT_INTR" << QStringList{"i8085rst75()"}
                                           << "10100" << "kept" << "kept";
        // RESET clears single-step mode, so a later Next falls back to showing the following
        // address.
        QTest::newRow("Next after RESET ends single step")
            << QStringList{"SINGLE_STEP", "RESET", "Ket_1"} << "Next"
            << QStringList{"getmem(20F6h)", "getmem(20F7h)", keyText(17), "i8085rst55()"} << "00100" << "off" << "on";
    }
    void commandKeys()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, key);
        QFETCH(QString, addressTimer);
        QFETCH(QString, dataTimer);
        for (bool timersBefore : kTimerStatesBefore) {
            PanelFixture f;
            f.clickAll(before);
            setDisplayTimers(f, timersBefore);
            const QStringList digitsBefore = f.digits();
            f.sim->clearCalls();
            f.click(key);
            QTEST(f.calls(), "calls");
            const panel::Form1& w = *f.form;
            QString fields;
            for (bool field : {w.Exam_Reg_Mode, w.Single_Step_Mode, w.Show_Current_Data, w.Address_Entry, w.Go_Pending})
                fields += field ? '1' : '0';
            QTEST(fields, "fields");
            QCOMPARE(f.running("Address_Disp_Timer"), runsAfter(addressTimer, timersBefore));
            QCOMPARE(f.running("Data_Disp_Timer"), runsAfter(dataTimer, timersBefore));
            // Digits are compared only where the key is meant to leave the display alone:
            // VECT_INTR, and Next when it only raises TRAP.
            if (key == "VECT_INTR" || f.calls() == QStringList{"i8085trap()"})
                QCOMPARE(f.digits(), digitsBefore);
        }
    }

    // EXAM_REG, GO and SUB_MEM blank every digit except a point on the rightmost address digit. GO
    // followed by Next shows Err, and RESET draws the sign-on texts on the address digits with 8
    // and 5 on the data digits.
    void keysDrawTheirTexts_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("digits");
        QTest::newRow("EXAM_REG") << QStringList{"EXAM_REG"}
                                  << QStringList{"BLANK", "BLANK", "BLANK", "DOT", "BLANK", "BLANK"};
        QTest::newRow("GO") << QStringList{"GO"} << QStringList{"BLANK", "BLANK", "BLANK", "DOT", "BLANK", "BLANK"};
        QTest::newRow("SUB_MEM") << QStringList{"SUB_MEM"}
                                 << QStringList{"BLANK", "BLANK", "BLANK", "DOT", "BLANK", "BLANK"};
        QTest::newRow("GO Next") << QStringList{"GO", "Next"} << QStringList{"E", "r", "r", "BLANK", "BLANK", "BLANK"};
        QTest::newRow("RESET") << QStringList{"RESET"} << QStringList{"BLANK", "8", "0", "NET", "8", "5"};
    }
    void keysDrawTheirTexts()
    {
        QFETCH(QStringList, keys);
        PanelFixture f;
        f.clickAll(keys);
        QTEST(f.digits(), "digits");
    }

    // SINGLE_STEP raises exactly one notice, and its text is checked only by its start and its
    // end.
    void singleStepNotice()
    {
        PanelFixture f;
        f.click("SINGLE_STEP");
        QCOMPARE(f.notices.size(), 1);
        QVERIFY(f.notices.front().startsWith("Single Step Simulation is difficult to do it her since it's hardware / "
                                             "software interface , It's depend on the instruction cycle time in the CPU "
                                             "& the Timers in 8155 Chip,If any one can make it for me I'll be "
                                             "appreciating......Orlan   ,  "));
        QVERIFY(f.notices.front().endsWith("@example.org"));
    }

    // 20CFh and 2103h lie just outside the range that RESET clears, so their values show that it
    // writes nothing beyond 20D0h to 2102h.
    void resetSequence()
    {
        PanelFixture f;
        f.sim->setMemory(0x20CF, 0xAA);
        f.sim->setMemory(0x2103, 0xBB);
        for (int a = 0x20D0; a <= 0x2102; ++a)
            f.sim->setMemory(a, 0x11);
        // Setting the modes and starting EXEC's timers gives RESET something to undo. GO clears
        // register-examine mode, so the flag is set again by hand to show that it survives the
        // reset.
        f.clickAll({"SINGLE_STEP", "EXAM_REG", "GO", "EXEC"});
        f.form->Exam_Reg_Mode = true;
        f.sim->clearCalls();
        f.click("RESET");

        // RESET reads the crystal, zeroes 20FDh, zeroes the 51 bytes from 20D0h to 2102h in
        // ascending order, resets the processor and then zeroes ports 0, 1, 21h, 22h and 23h.
        QStringList expected{"getcrystal()", "setmem(20FDh,0h)"};
        for (int a = 0x20D0; a <= 0x2102; ++a)
            expected << QStringLiteral("setmem(%1h,0h)").arg(QString::number(a, 16).toUpper());
        expected << "i8085reset()" << "setio(0h,0h)" << "setio(1h,0h)" << "setio(21h,0h)" << "setio(22h,0h)"
                 << "setio(23h,0h)";
        QCOMPARE(f.calls(), expected);
        QCOMPARE(f.sim->memory(0x20CF), 0xAA);
        QCOMPARE(f.sim->memory(0x2103), 0xBB);
        QCOMPARE(f.sim->memory(0x2102), 0);
        QCOMPARE(f.sim->resets(), 1);

        QCOMPARE(f.form->Speed->text(), QStringLiteral("6.144 MHz"));
        QCOMPARE(f.digits(), QStringList({"BLANK", "8", "0", "NET", "8", "5"}));
        QVERIFY(!f.form->Single_Step_Mode && !f.form->Go_Pending && !f.form->Address_Entry);
        QVERIFY(f.form->Exam_Reg_Mode);   // register-examine mode survives a reset
        // After RESET only the control-register and read/write timers run; every port timer and
        // both digit timers are stopped.
        QCOMPARE(f.runningOf(kPortTimers + kDisplayTimers), QStringList({"Control_Reg_Timer", "Read_Write_Timer"}));
    }
};

// QTEST_MAIN creates an application object, since the keys are widgets that are clicked.
QTEST_MAIN(TestKeys)
#include "test_keys.moc"
