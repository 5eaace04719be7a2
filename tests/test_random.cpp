// A long seeded run of random clicks and timer ticks against a simulator that
// answers with random values, odd ones included; after every step the panel
// must still be consistent.
#include "panel_fixture.h"

#include "panel/keypad.h"

#include <QRandomGenerator>

class TestRandom : public QObject {
    Q_OBJECT
private slots:
    void randomClicksAndTicks_data()
    {
        QTest::addColumn<quint32>("seed");
        for (quint32 seed : {1u, 85u, 8085u})
            QTest::addRow("seed %u", seed) << seed;
    }
    void randomClicksAndTicks()
    {
        QFETCH(quint32, seed);
        PanelFixture f;
        QRandomGenerator random(seed);
        // Reads answer with a byte, or now and then with 256 or -1; two reads
        // of the same place seldom agree.
        f.sim->setResultHook([&random](const automation::StandInSimulator::Call& call) -> std::optional<automation::Value> {
            if (call.member.rfind("get", 0) != 0 || call.member == "getcrystal")
                return std::nullopt;
            switch (random.bounded(12)) {
            case 0: return automation::Value(256);
            case 1: return automation::Value(-1);
            default: return automation::Value(static_cast<int>(random.bounded(256)));
            }
        });

        QStringList keys;
        for (const panel::KeyDef& key : panel::Key_Codes)
            keys << QString::fromLatin1(key.name.data(), static_cast<int>(key.name.size()));
        const QStringList timers = kDisplayTimers + kPortTimers;

        int clicksWritten = 0;
        for (int step = 0; step < 3000; ++step) {
            f.sim->clearCalls();
            const quint32 kind = random.bounded(100);
            const ports::PortPanel* clickedBank = nullptr;
            if (kind < 45) {
                f.tick(timers[static_cast<int>(random.bounded(timers.size()))]);
            } else if (kind < 80) {
                const auto& panels = f.form->panels();
                const ports::PortPanel& bank = *panels[random.bounded(static_cast<quint32>(panels.size()))];
                const int bit = static_cast<int>(random.bounded(static_cast<quint32>(bank.description().width)));
                f.click(QStringLiteral("%1(%2)").arg(bank.description().switches).arg(bit));
                clickedBank = &bank;
            } else {
                f.click(keys[static_cast<int>(random.bounded(keys.size()))]);
            }
            const QByteArray where = QByteArray("step ") + QByteArray::number(step);
            if (step % 50 == 0)
                f.form->repaint();   // paint what the steps changed, now and then

            QVERIFY2(f.fatalErrors.isEmpty(), where);
            for (int position : {4, 3, 2, 1})
                QVERIFY2(f.form->display()->visibleGlyphs(position).size() == 1, where);
            for (const auto& bank : f.form->panels()) {
                int onSum = 0;
                for (int bit = 0; bit < bank->description().width; ++bit) {
                    const auto b = static_cast<std::size_t>(bit);
                    const bool on = bank->stateBoxes[b].text == QLatin1String("ON");
                    onSum += on << bit;
                    QVERIFY2(bank->weights[b] == (on ? 1 << bit : 0), where);
                    QVERIFY2(bank->ledOn(bit)->shown() != bank->ledOff(bit)->shown(), where);
                }
                // A click on an enabled switch writes the sum of the switches that are on.
                if (clickedBank == bank.get()) {
                    const auto& calls = f.sim->calls();
                    if (!calls.empty()) {
                        ++clicksWritten;
                        QVERIFY2(calls.back().member == "setio", where);
                        QVERIFY2(calls.back().args[0].toNumber() == bank->description().port, where);
                        QVERIFY2(calls.back().args[1].toNumber() == onSum, where);
                    }
                }
            }
        }
        // The run must have exercised the switch banks, not only disabled switches.
        QVERIFY(clicksWritten > 200);
    }
};

QTEST_MAIN(TestRandom)
#include "test_random.moc"
