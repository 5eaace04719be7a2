// What one tick of each panel timer and one click on a key or switch cost,
// on a shown front panel over the stand-in simulator (offscreen platform).
//
// Every timed iteration includes:
//   - the event itself: a tick is the timer's timeout signal, so the handler
//     connected by the window runs (guard, simulator calls, hex texts, LED,
//     digit, switch and box updates); a click is a real QTest mouse press and
//     release on the middle of the picture, delivered through
//     QApplication::notify to the canvas, so finding the picture under the
//     pointer and the clicked signal run as well;
//   - QCoreApplication::processEvents() right after it, which paints the
//     region the event made dirty into the offscreen backing store.
// The stand-in's bytes that a tick reads alternate between two values from
// one iteration to the next (writing them is timed too; it is a store of a
// byte), so every tick changes what the user sees. Before each click the
// panel is put back, untimed, into the state the click changes.
// "repaints" counts the window's update requests per iteration: 1 where the
// event changed something on screen.

#include "panel_fixture.h"

#include <QApplication>
#include <QMetaMethod>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The front panel measured: started up and shown, its call log off.
using Bench = PanelFixture;
Bench* bench = nullptr;

// Counts the update requests the window receives: one per repaint it does.
class RepaintCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::UpdateRequest)
            ++count;
        return false;
    }
    long long count = 0;
};
RepaintCounter* repaints = nullptr;

void reportRepaints(benchmark::State& state, long long timedRepaints)
{
    state.counters["repaints"] = benchmark::Counter(static_cast<double>(timedRepaints), benchmark::Counter::kAvgIterations);
}

// Timers stopped, no mode on, every switch taking clicks, nothing left to paint:
// each benchmark starts from here, whatever ran before it.
void quietPanel(panel::Form1& form)
{
    for (QTimer* timer : form.portTimers())
        timer->stop();
    for (QTimer* timer : {&form.Address_Disp_Timer, &form.Data_Disp_Timer, &form.Control_Reg_Timer,
                          &form.Read_Write_Timer})
        timer->stop();
    form.Exam_Reg_Mode = false;
    form.Single_Step_Mode = false;
    form.Address_Entry = false;
    form.Go_Pending = false;
    form.Show_Current_Data = true;
    for (const auto& p : form.panels())
        p->enableAllSwitches();
    QCoreApplication::processEvents();
}

// ---- Ticks -------------------------------------------------------------------

// A timer, the simulator bytes its tick reads and two values for them, chosen
// so that the tick shows something different each time. The display timers
// read the monitor's memory; a port timer reads the ports its panel names.
struct Tick {
    const char* timer;
    std::vector<int> memory;
    std::uint8_t even;
    std::uint8_t odd;
};

const Tick kTicks[] = {
    {"Address_Disp_Timer", {0x20F9, 0x20FA, 0x20FB, 0x20FC}, 0x1, 0xA},   // the four address digits
    {"Data_Disp_Timer", {0x20F8}, 0x5A, 0xA5},                             // the current data byte
    {"Control_Reg_Timer", {0x1900}, 0x12, 0x34},
    {"Read_Write_Timer", {0x1800}, 0x12, 0x34},
    // Direction timers: half the switches of 00h and 01h swap; 0 and 7 in the
    // command/status register take banks 21h and 22h between all switches and
    // none, and bank 23h between all six and pin 2 alone.
    {"Port00_Timer", {}, 0x55, 0xAA},
    {"Port00_Read_Timer", {}, 0x55, 0xAA},
    {"Port01_Timer", {}, 0x55, 0xAA},
    {"Port01_Read_Timer", {}, 0x55, 0xAA},
    {"Port21_Timer", {}, 0x00, 0x07},
    {"Port21_Read_Timer", {}, 0x55, 0xAA},
    {"Port22_Timer", {}, 0x00, 0x07},
    {"Port22_Read_Timer", {}, 0x55, 0xAA},
    {"Port23_Timer", {}, 0x00, 0x07},
    {"Port23_Read_Timer", {}, 0x15, 0x2A},   // six LEDs
};

// The I/O port a port timer reads.
int portReadBy(const panel::Form1& form, const QTimer* timer)
{
    for (const auto& p : form.panels()) {
        if (timer == &p->dataTimer())
            return p->description().port;
        if (timer == &p->directionTimer())
            return p->description().directionPort;
    }
    qFatal("%s is no port timer", qPrintable(timer->objectName()));
}

void tickTimer(benchmark::State& state, const Tick& tick)
{
    Bench& f = *bench;
    quietPanel(*f.form);
    QTimer* timer = f.timer(QString::fromLatin1(tick.timer));
    const int port = tick.memory.empty() ? portReadBy(*f.form, timer) : -1;
    const QMetaMethod timeout = QMetaMethod::fromSignal(&QTimer::timeout);

    bool odd = false;
    const long long before = repaints->count;
    for (auto _ : state) {
        const std::uint8_t value = odd ? tick.odd : tick.even;
        odd = !odd;
        if (port >= 0)
            f.sim->setPort(port, value);
        for (int address : tick.memory)
            f.sim->setMemory(address, value);
        timeout.invoke(timer, Qt::DirectConnection);
        QCoreApplication::processEvents();
    }
    reportRepaints(state, repaints->count - before);
    if (f.form->failed())
        state.SkipWithError("a handler failed");
}

// ---- Clicks ------------------------------------------------------------------

// A picture to click, and what to do (untimed) before each click so that the
// click has something to change; `odd` alternates between iterations.
struct Click {
    const char* picture;
    std::function<void(panel::Form1& form, automation::StandInSimulator& sim, bool odd)> before;
};

// The six digits show an address and its data, as they do between keys.
void showAddressAndData(panel::Form1& form)
{
    form.onTick_Address_Disp_Timer();
    form.onTick_Data_Disp_Timer();
}

const Click kClicks[] = {
    // A hex key writes its code and raises the key interrupt; it paints
    // nothing itself (the timers show its effect later). It leaves the data
    // timer running, whose real ticks every 300 ms are a negligible extra.
    {"Ket_5", nullptr},
    // GO blanks the six digits but for a point.
    {"GO",
     [](panel::Form1& form, automation::StandInSimulator&, bool) {
         form.Go_Pending = false;
         form.Data_Disp_Timer.start();
         showAddressAndData(form);
     }},
    // RESET after a run: port timers going, switches disabled; it shows the
    // sign-on, the crystal, and clears and resets the simulator.
    {"RESET",
     [](panel::Form1& form, automation::StandInSimulator& sim, bool odd) {
         sim.setCrystal(automation::Value(odd ? "3.072" : "6.144"));
         showAddressAndData(form);
         for (QTimer* timer : form.portTimers())
             timer->start();
         for (const auto& p : form.panels())
             for (int bit = 0; bit < p->description().width; ++bit)
                 p->switchPicture(bit)->setEnabled(false);
     }},
    // A switch click toggles its LED on its own, one way and then back.
    {"Command_PORT00(3)", nullptr},
};

void clickPicture(benchmark::State& state, const Click& click)
{
    Bench& f = *bench;
    quietPanel(*f.form);
    primitives::Picture* picture = f.picture(QString::fromLatin1(click.picture));

    bool odd = false;
    long long timedRepaints = 0;
    for (auto _ : state) {
        if (click.before) {
            state.PauseTiming();
            click.before(*f.form, *f.sim, odd);
            QCoreApplication::processEvents();
            state.ResumeTiming();
        }
        odd = !odd;
        const long long start = repaints->count;
        Bench::click(picture);
        QCoreApplication::processEvents();
        timedRepaints += repaints->count - start;
    }
    reportRepaints(state, timedRepaints);
    if (f.form->failed())
        state.SkipWithError("a handler failed");
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    Bench front;
    front.sim->setRecording(false);
    if (!front.started) {
        std::fprintf(stderr, "the front panel did not start\n");
        return 1;
    }
    if (!QTest::qWaitForWindowExposed(front.form.get())) {
        std::fprintf(stderr, "the front panel was not shown\n");
        return 1;
    }
    bench = &front;
    RepaintCounter counter;
    repaints = &counter;
    front.form->installEventFilter(&counter);

    for (const Tick& tick : kTicks)
        benchmark::RegisterBenchmark((std::string("tick/") + tick.timer).c_str(), tickTimer, tick)
            ->Unit(benchmark::kMicrosecond);
    for (const Click& click : kClicks)
        benchmark::RegisterBenchmark((std::string("click/") + click.picture).c_str(), clickPicture, click)
            ->Unit(benchmark::kMicrosecond);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
