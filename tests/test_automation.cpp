// The automation layer and the stand-in simulator.
#include "automation/standin_simulator.h"

#include <QTest>

using automation::AutomationError;
using automation::StandInSimulator;
using automation::Value;

// Declaring Value as a metatype lets it serve as a QTest data column and be read back with QFETCH
// in the rows below.
Q_DECLARE_METATYPE(automation::Value)

class TestAutomation : public QObject {
    Q_OBJECT
private slots:
    // Text is read as a decimal number once the surrounding blanks are dropped, so " 7 " gives 7,
    // while "1F" is refused even though it is valid hex. Empty text and words are refused too.
    void valueReadsAsNumber_data()
    {
        QTest::addColumn<Value>("value");
        QTest::addColumn<bool>("isNumber");
        QTest::addColumn<qlonglong>("number");
        QTest::newRow("number") << Value(200) << true << 200LL;
        QTest::newRow("negative") << Value(-1) << true << -1LL;
        QTest::newRow("decimal text") << Value("21") << true << 21LL;
        QTest::newRow("text with blanks") << Value(" 7 ") << true << 7LL;
        QTest::newRow("word") << Value("abc") << false << 0LL;
        QTest::newRow("empty text") << Value("") << false << 0LL;
        QTest::newRow("hex text") << Value("1F") << false << 0LL;
    }
    void valueReadsAsNumber()
    {
        QFETCH(Value, value);
        QFETCH(bool, isNumber);
        QFETCH(qlonglong, number);
        // The origin set here is the member name that a failed conversion reports, so the
        // AutomationError below carries "getmem" as its member and a reason saying "not a number".
        value.setOrigin("getmem");
        if (isNumber) {
            QCOMPARE(value.toNumber(), number);
        } else {
            try {
                value.toNumber();
                QFAIL("a text that is not a number was read as one");
            } catch (const AutomationError& error) {
                QCOMPARE(error.member(), std::string("getmem"));
                QVERIFY(error.reason().find("not a number") != std::string::npos);
            }
        }
    }

    void registryCreatesOnlyRegisteredServers()
    {
        automation::Registry registry;
        QVERIFY_THROWS_EXCEPTION(AutomationError, registry.create(automation::kSimulatorProgId));
        automation::registerStandInSimulator(registry);
        auto first = registry.create(QStringLiteral("I8085SimulatorIDE.Server"));
        auto second = registry.create(automation::kSimulatorProgId);
        QVERIFY(first && second && first != second);
        QVERIFY_THROWS_EXCEPTION(AutomationError, registry.create(QStringLiteral("i8085simulatoride.other")));
    }

    void memoryPortsAndRegisters()
    {
        StandInSimulator sim;
        // The value may arrive as decimal text: "21" is stored as 21, not as 21h.
        sim.invoke("setmem", {Value(0x1800), Value("21")});   // a key code travels as decimal text
        QCOMPARE(sim.memory(0x1800), 21);
        // An address of -1 lands on FFFFh, so addresses are taken as 16-bit.
        sim.invoke("setmem", {Value(-1), Value(7)});          // 16-bit FFFFh
        QCOMPARE(sim.memory(0xFFFF), 7);
        QCOMPARE(sim.invoke("getmem", {Value(0x1800)}).toNumber(), 21);
        sim.invoke("setio", {Value(0x22), Value(129)});
        QCOMPARE(sim.invoke("getio", {Value(0x22)}).toNumber(), 129);
        sim.setReg('H', 0x5A);
        QCOMPARE(sim.invoke("geth", {}).toNumber(), 0x5A);
        QCOMPARE(sim.invoke("getcrystal", {}).toText(), QStringLiteral("6.144"));
        sim.invoke("i8085reset", {});
        sim.invoke("i8085rst55", {});
        sim.invoke("i8085rst55", {});
        QCOMPARE(sim.resets(), 1);
        QCOMPARE(sim.rst55s(), 2);
        QCOMPARE(sim.traps() + sim.rst75s(), 0);
    }

    // A value that is not a number, a missing argument and an unknown member all throw
    // AutomationError.
    void badCallsFail()
    {
        StandInSimulator sim;
        QVERIFY_THROWS_EXCEPTION(AutomationError, sim.invoke("setmem", {Value(0x1800), Value("ten")}));
        QVERIFY_THROWS_EXCEPTION(AutomationError, sim.invoke("getmem", {}));
        QVERIFY_THROWS_EXCEPTION(AutomationError, sim.invoke("getz", {}));
    }

    void scriptedResultsAndFailures()
    {
        StandInSimulator sim;
        sim.setRecording(true);
        sim.setPort(0, 5);
        sim.queueResult("getio", Value(256));
        sim.queueResult("getio", Value("x"));
        QCOMPARE(sim.invoke("getio", {Value(0)}).toNumber(), 256);
        QCOMPARE(sim.invoke("getio", {Value(0)}).toText(), QStringLiteral("x"));
        QCOMPARE(sim.invoke("getio", {Value(0)}).toNumber(), 5);

        // After this, the first getmem succeeds, the second fails with the given reason, and the
        // third succeeds again.
        sim.failOn("getmem", "the simulator has stopped", 1);
        sim.invoke("getmem", {Value(0)});
        try {
            sim.invoke("getmem", {Value(0)});
            QFAIL("the second call should have failed");
        } catch (const AutomationError& error) {
            QCOMPARE(error.member(), std::string("getmem"));
            QCOMPARE(error.reason(), std::string("the simulator has stopped"));
        }
        sim.invoke("getmem", {Value(0)});   // only one call fails
        // All six calls since recording began are logged, failed ones included: three getio calls,
        // then three getmem calls, with the failed one at index 4.
        QCOMPARE(sim.calls().size(), std::size_t(6));
        QCOMPARE(sim.calls()[4].member, std::string("getmem"));
    }
};

// No application object is created, because only the automation layer is tested and no widgets are
// made.
QTEST_APPLESS_MAIN(TestAutomation)
#include "test_automation.moc"
