// Start-up, the six digits and their refresh timers.
#include "panel_fixture.h"

#include "primitives/artwork.h"
#include "primitives/hextext.h"
#include "primitives/picture.h"

#include <QLineEdit>

using automation::Value;
// Declaring Value as a metatype lets the rows below carry it as a QTest column.
Q_DECLARE_METATYPE(automation::Value)

class TestDisplay : public QObject {
    Q_OBJECT
private slots:
    // Output is uppercase hex with no padding and no narrowing to a byte, so 256 gives "100" and
    // -1 keeps its sign as "-1". Numeric text is read as decimal first, so "12" gives "C".
    void hexText_data()
    {
        QTest::addColumn<Value>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << Value(0) << "0";
        QTest::newRow("5") << Value(5) << "5";
        QTest::newRow("1F") << Value(0x1F) << "1F";
        QTest::newRow("FF") << Value(255) << "FF";
        QTest::newRow("256 is not narrowed") << Value(256) << "100";
        QTest::newRow("negative") << Value(-1) << "-1";
        QTest::newRow("numeric text") << Value("12") << "C";
    }
    void hexText()
    {
        QFETCH(Value, value);
        QFETCH(QString, text);
        QCOMPARE(primitives::hexText(value), text);
    }

    // A single character gets a "0" on its left ("F" gives "0" and "F"), while empty text stays
    // empty on both sides rather than becoming "0". Three characters give "10" and "00" for "100".
    void splitHex_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::newRow("0") << "0" << "0" << "0";
        QTest::newRow("F") << "F" << "0" << "F";
        QTest::newRow("C3") << "C3" << "C" << "3";
        QTest::newRow("100") << "100" << "10" << "00";
        QTest::newRow("empty") << "" << "" << "";
    }
    void splitHex()
    {
        QFETCH(QString, text);
        const primitives::SplitText split = primitives::Split_Hex(text);
        QTEST(split.left, "left");
        QTEST(split.right, "right");
    }

    // Start-up leaves 8888 on the address digits, all four display timers running and every port
    // timer stopped. Key_Data_Address is 1800h, only Show_Current_Data is set, and Text2 alone
    // starts as "00".
    void startUpEndState()
    {
        PanelFixture f;
        QVERIFY(f.started);
        QCOMPARE(f.digits().mid(0, 4), QStringList({"8", "8", "8", "8"}));
        // The data digits keep every picture visible, BLANK on top, until their first render.
        for (int position : {5, 6}) {
            QCOMPARE(f.form->display()->visibleGlyphs(position).size(), 22);
            QCOMPARE(f.form->display()->visibleGlyphs(position).back(), QStringLiteral("BLANK"));
        }
        QCOMPARE(f.runningOf(kDisplayTimers + kPortTimers), kDisplayTimers);
        QCOMPARE(f.form->Key_Data_Address, 0x1800);
        QVERIFY(f.form->Show_Current_Data);
        QVERIFY(!f.form->Address_Entry && !f.form->Single_Step_Mode && !f.form->Exam_Reg_Mode && !f.form->Go_Pending);
        QCOMPARE(f.form->Speed->text(), QString());
        QCOMPARE(f.form->Control_Reg->text(), QString());
        QCOMPARE(f.form->Text2->text(), QStringLiteral("00"));
        QCOMPARE(f.form->size(), QSize(1039, 813));
        QCOMPARE(f.form->windowTitle(), QStringLiteral("T A V L O   E M U L A T O R     S O F T W A R E    R E V 2.0"));
    }

    // Every picture the window can show, lit, dark or disabled, was drawn
    // when the program was built: none has to be drawn while it runs.
    void picturesWereDrawnWhenBuilt()
    {
        // Each picture must have an image both while enabled and after being disabled. A
        // drawnFromSource count of zero then shows that none of these images was drawn at run
        // time.
        PanelFixture f;
        for (auto* picture : f.form->findChildren<primitives::Picture*>()) {
            QVERIFY(!picture->currentImage().isNull());
            picture->setEnabled(false);
            QVERIFY(!picture->currentImage().isNull());
        }
        QCOMPARE(primitives::artwork::drawnFromSource(), 0);
    }

    // The four display timers tick every 300 ms, the port read timers every 500 ms and the other
    // port timers every 600 ms; none is single-shot.
    void timerIntervals_data()
    {
        QTest::addColumn<QString>("timer");
        QTest::addColumn<int>("interval");
        for (const QString& name : kDisplayTimers)
            QTest::newRow(qPrintable(name)) << name << 300;
        for (const QString& name : kPortTimers)
            QTest::newRow(qPrintable(name)) << name << (name.endsWith("_Read_Timer") ? 500 : 600);
    }
    void timerIntervals()
    {
        QFETCH(QString, timer);
        PanelFixture f;
        QTEST(f.timer(timer)->interval(), "interval");
        QVERIFY(!f.timer(timer)->isSingleShot());
    }

    // The six value boxes take typing, which changes nothing else and calls
    // nothing; the program's next write replaces what was typed.
    void valueBoxesTakeTyping_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("writer");   // a timer, or a key
        QTest::addColumn<QString>("written");
        QTest::newRow("Speed") << "Speed" << "RESET" << "6.144 MHz";
        QTest::newRow("Control_Reg") << "Control_Reg" << "Control_Reg_Timer" << "3C";
        QTest::newRow("Read_Write_Reg") << "Read_Write_Reg" << "Read_Write_Timer" << "A";
        QTest::newRow("Port_A_02") << "Port_A_02" << "Port00_Timer" << "1F";
        QTest::newRow("Port_B_03") << "Port_B_03" << "Port01_Timer" << "5";
        QTest::newRow("Text2") << "Text2" << "Port23_Timer" << "2A";
    }
    void valueBoxesTakeTyping()
    {
        QFETCH(QString, box);
        QFETCH(QString, writer);
        PanelFixture f;
        f.sim->setMemory(0x1900, 0x3C);
        f.sim->setMemory(0x1800, 0x0A);
        f.sim->setPort(0x02, 0x1F);
        f.sim->setPort(0x03, 0x05);
        f.sim->setPort(0x20, 0x2A);
        // Port20's text is seeded to the value its port holds, so the check after typing can show
        // that typing left it alone.
        f.form->portTexts.Port20 = "2A";
        auto* edit = f.form->findChild<QLineEdit*>(box);
        // The box must be visible, enabled and editable, or the typed keys would not reach it.
        QVERIFY(edit && edit->isVisible() && edit->isEnabled() && !edit->isReadOnly());
        const QString before = edit->text();
        const QStringList digits = f.digits();

        // The typed "7Q" is appended at the end of the text, makes no simulator call, leaves the
        // digits as they were and changes none of the port texts.
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClicks(edit, "7Q");
        QCOMPARE(edit->text(), before + "7Q");
        QCOMPARE(f.calls(), QStringList());
        QCOMPARE(f.digits(), digits);
        QCOMPARE(f.form->portTexts.Port02, QString());
        QCOMPARE(f.form->portTexts.Port03, QString());
        QCOMPARE(f.form->portTexts.Port20, QStringLiteral("2A"));

        // Writer names that end in "_Timer" are ticked; any other writer is a key and is clicked.
        if (writer.endsWith("_Timer"))
            f.tick(writer);
        else
            f.click(writer);
        QTEST(edit->text(), "written");
        QVERIFY(f.fatalErrors.isEmpty());
    }

    // Texts written to the four address holders after start-up's 8888:
    // a text with no case at a position leaves that position's glyph.
    void addressRender_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("blank with point") << QStringList{"", "", "", "."} << QStringList{"BLANK", "BLANK", "BLANK", "DOT"};
        QTest::newRow("sign-on") << QStringList{"", "8", "0", "-"} << QStringList{"BLANK", "8", "0", "NET"};
        QTest::newRow("Err") << QStringList{"E", "r", "r", ""} << QStringList{"E", "r", "r", "BLANK"};
        QTest::newRow("r only inside") << QStringList{"r", "r", "r", "r"} << QStringList{"8", "r", "r", "8"};
        QTest::newRow("labels S and I") << QStringList{"S", "P", "H", "."} << QStringList{"S", "P", "H", "DOT"};
        QTest::newRow("I at 4 only") << QStringList{"I", "I", ".", ""} << QStringList{"I", "8", "DOT", "BLANK"};
        QTest::newRow("no case") << QStringList{"a", " 1", "1F", "F "} << QStringList{"8", "8", "8", "8"};
        QTest::newRow("all hex digits") << QStringList{"A", "b", "C", "D"} << QStringList{"A", "8", "C", "D"};
    }
    void addressRender()
    {
        QFETCH(QStringList, texts);
        QFETCH(QStringList, shown);
        PanelFixture f;
        // The first text lands on the leftmost digit and the fourth on the rightmost.
        f.form->display()->holders.setAddress(texts[0], texts[1], texts[2], texts[3]);
        f.form->display()->Show_Address_Digits();
        QCOMPARE(f.digits().mid(0, 4), shown);
        // A second render of the same texts must leave every digit as it is.
        f.form->display()->Show_Address_Digits();   // again: nothing changes
        QCOMPARE(f.digits().mid(0, 4), shown);
    }

    // An unknown data text leaves the left digit at its previous glyph, here the 8 from the first
    // render. The empty right text, by contrast, blanks its digit. RegName then splits
    // Address_Disp1 "C3" across the data digits without changing the holder.
    void dataRender()
    {
        PanelFixture f;
        panel::DigitDisplay& d = *f.form->display();
        d.holders.setData("8", "5");
        d.Show_Data_Digits();
        QCOMPARE(f.digits().mid(4), QStringList({"8", "5"}));
        for (const char* noCase : {"r", "a", "0A", "1F", "00", " "}) {
            d.holders.setData(noCase, "");
            d.Show_Data_Digits();
            QCOMPARE(f.digits().mid(4), QStringList({"8", "BLANK"}));
        }
        d.holders.Address_Disp1 = "C3";
        d.RegName();
        QCOMPARE(f.digits().mid(4), QStringList({"C", "3"}));
        QCOMPARE(d.holders.Address_Disp1, QStringLiteral("C3"));
    }

    void displayTimersFollowMemory()
    {
        PanelFixture f;
        // 20F9h to 20FCh get 1 to 4, and then 20FAh is overwritten with 1Fh.
        for (int i = 0; i < 4; ++i)
            f.sim->setMemory(0x20F9 + i, static_cast<std::uint8_t>(i + 1));
        f.sim->setMemory(0x20FA, 0x1F);   // two characters: that digit keeps its glyph
        f.sim->setMemory(0x20F8, 0x05);
        f.sim->setMemory(0x20E3, 0xC3);
        f.sim->setMemory(0x1900, 0x08);
        f.sim->setMemory(0x1800, 0x0A);
        f.tick("Address_Disp_Timer");
        // The address timer reads 20FCh down to 20F9h, but 20F9h is shown leftmost. 20FAh's "1F"
        // has two characters, so the second digit keeps its 8. This gives 1, 8, 3, 4.
        QCOMPARE(f.calls(), QStringList({"getmem(20FCh)", "getmem(20FBh)", "getmem(20FAh)", "getmem(20F9h)"}));
        QCOMPARE(f.digits().mid(0, 4), QStringList({"1", "8", "3", "4"}));
        // With Show_Current_Data set, the data digits show 20F8h: 05h renders as "5", which splits
        // into 0 and 5. Once the flag is cleared, they show 20E3h (C3h) instead.
        f.tick("Data_Disp_Timer");
        QCOMPARE(f.digits().mid(4), QStringList({"0", "5"}));
        f.form->Show_Current_Data = false;
        f.tick("Data_Disp_Timer");
        QCOMPARE(f.digits().mid(4), QStringList({"C", "3"}));
        // The control-register timer shows 1900h and the read/write timer shows 1800h, each as
        // unpadded hex.
        f.tick("Control_Reg_Timer");
        f.tick("Read_Write_Timer");
        QCOMPARE(f.form->Control_Reg->text(), QStringLiteral("8"));
        QCOMPARE(f.form->Read_Write_Reg->text(), QStringLiteral("A"));
    }

    // Display draws the label of the register index at 20FDh, and the data
    // timer reads the register's value from the processor, if it has one.
    void registerExamine_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("label");
        QTest::addColumn<QString>("getter");
        const QStringList unchanged{"8", "8", "8", "8"};
        QTest::newRow("A") << 0 << QStringList{"A", "DOT", "BLANK", "BLANK"} << "geta";
        QTest::newRow("B") << 1 << QStringList{"B", "DOT", "BLANK", "BLANK"} << "getb";
        QTest::newRow("C") << 2 << QStringList{"C", "DOT", "BLANK", "BLANK"} << "getc";
        QTest::newRow("D") << 3 << QStringList{"D", "DOT", "BLANK", "BLANK"} << "getd";
        QTest::newRow("E") << 4 << QStringList{"E", "DOT", "BLANK", "BLANK"} << "gete";
        QTest::newRow("F") << 5 << QStringList{"F", "DOT", "BLANK", "BLANK"} << "getf";
        QTest::newRow("I") << 6 << QStringList{"I", "DOT", "BLANK", "BLANK"} << "";
        QTest::newRow("H") << 7 << QStringList{"H", "DOT", "BLANK", "BLANK"} << "geth";
        QTest::newRow("L") << 8 << QStringList{"L", "DOT", "BLANK", "BLANK"} << "getl";
        QTest::newRow("SPH") << 9 << QStringList{"S", "P", "H", "DOT"} << "";
        QTest::newRow("SPL") << 0xA << QStringList{"S", "P", "L", "DOT"} << "";
        QTest::newRow("PCH") << 0xB << QStringList{"P", "C", "H", "DOT"} << "";
        QTest::newRow("PCL") << 0xC << QStringList{"P", "C", "L", "DOT"} << "";
        QTest::newRow("no row") << 0xD << unchanged << "";
        QTest::newRow("no row above") << 0x80 << unchanged << "";
    }
    void registerExamine()
    {
        QFETCH(int, index);
        QFETCH(QStringList, label);
        QFETCH(QString, getter);
        PanelFixture f;
        // Display reads 20FDh, keeps it as REGVAL in hex text and draws the label, all while
        // register-examine mode is set.
        f.form->Exam_Reg_Mode = true;
        f.sim->setMemory(0x20FD, static_cast<std::uint8_t>(index));
        // Every register holds 3Ah, so a getter's result must show as 3 and A.
        for (char r : std::string("abcdefhl"))
            f.sim->setReg(r, 0x3A);
        f.form->Display();
        QCOMPARE(f.form->REGVAL, primitives::hexText(index));
        QCOMPARE(f.digits().mid(0, 4), label);
        // The data digits are blanked first, so an index with no getter can be seen leaving them
        // blank.
        f.form->display()->holders.setData("", "");
        f.form->display()->Show_Data_Digits();
        // The call log is cleared so that only the two ticks below are compared. The address timer
        // adds no call in this mode, so at most the getter appears.
        f.sim->clearCalls();
        f.tick("Data_Disp_Timer");
        f.tick("Address_Disp_Timer");   // only redraws the label
        QCOMPARE(f.digits().mid(0, 4), label);
        if (getter.isEmpty()) {
            QCOMPARE(f.calls(), QStringList());
            QCOMPARE(f.digits().mid(4), QStringList({"BLANK", "BLANK"}));
        } else {
            QCOMPARE(f.calls(), QStringList({getter + "()"}));
            QCOMPARE(f.digits().mid(4), QStringList({"3", "A"}));
        }
    }

    void examineBeforeAnyDisplayReadsNothing()
    {
        PanelFixture f;
        // Before Display has run, REGVAL is empty, so the data timer makes no call even in
        // register-examine mode.
        f.form->Exam_Reg_Mode = true;   // REGVAL is still empty
        f.tick("Data_Disp_Timer");
        QCOMPARE(f.calls(), QStringList());
    }

    void failingCallEndsTheProgram()
    {
        PanelFixture f;
        // From here on every getmem fails, so the control-register timer's first read raises one
        // fatal error whose text names the member and the reason.
        f.sim->failOn("getmem", "the simulator has stopped");
        f.tick("Control_Reg_Timer");
        QCOMPARE(f.fatalErrors.size(), 1);
        QVERIFY(f.fatalErrors.front().contains("Member: getmem"));
        QVERIFY(f.fatalErrors.front().contains("Reason: the simulator has stopped"));
        // The failure stops the display timers, and a later RESET click neither writes the speed
        // nor raises a second error.
        QVERIFY(!f.running("Address_Disp_Timer") && !f.running("Read_Write_Timer"));
        // Nothing runs after the failure.
        f.click("RESET");
        QCOMPARE(f.form->Speed->text(), QString());
        QCOMPARE(f.fatalErrors.size(), 1);
    }

    void resultThatIsNotANumberEndsTheProgram()
    {
        PanelFixture f;
        // The timer's first getmem returns text that is not a number. Reading it as a number
        // raises an AutomationError, which ends the program just as a failed call does.
        f.sim->queueResult("getmem", Value("no data"));
        f.tick("Address_Disp_Timer");
        QCOMPARE(f.fatalErrors.size(), 1);
        QVERIFY(f.fatalErrors.front().contains("Member: getmem"));
    }
};

// QTEST_MAIN creates an application object, since the panel needs widgets.
QTEST_MAIN(TestDisplay)
#include "test_display.moc"
