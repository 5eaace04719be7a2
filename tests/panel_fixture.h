#pragma once

// A front panel on a fresh stand-in simulator, started up and shown on the
// offscreen platform, with helpers to click pictures and tick timers the way
// the user and the event loop do. Mouse clicks are delivered straight to the
// picture, without running the event loop.

#include "automation/standin_simulator.h"
#include "panel/form1.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

// The ten port timers, in the order start-up, EXEC and RESET switch them.
inline const QStringList kPortTimers{"Port00_Timer", "Port00_Read_Timer", "Port01_Timer", "Port01_Read_Timer",
                                     "Port21_Timer", "Port21_Read_Timer", "Port22_Timer", "Port22_Read_Timer",
                                     "Port23_Timer", "Port23_Read_Timer"};
// The four timers of the front panel.
inline const QStringList kDisplayTimers{"Address_Disp_Timer", "Data_Disp_Timer", "Control_Reg_Timer",
                                        "Read_Write_Timer"};

struct PanelFixture {
    automation::Registry registry;
    std::shared_ptr<automation::StandInSimulator> sim = std::make_shared<automation::StandInSimulator>();
    std::unique_ptr<panel::Form1> form;
    QStringList fatalErrors;
    QStringList notices;

    PanelFixture()
    {
        registry.add(automation::kSimulatorProgId, [this] { return sim; });
        form = std::make_unique<panel::Form1>(registry);
        form->onFatal = [this](const std::exception& error) { fatalErrors << panel::fatalErrorText(error); };
        form->showNotice = [this](const QString& text) { notices << text; };
        started = form->startUp();
        // Shown but never left to the event loop: the timers tick only when
        // a test ticks them.
        form->show();
        sim->setRecording(true);
    }

    bool started = false;

    primitives::Picture* picture(const QString& name) const
    {
        auto* p = form->findChild<primitives::Picture*>(name);
        if (!p)
            qFatal("no picture named %s", qPrintable(name));
        return p;
    }

    // A real mouse click on the middle of a picture.
    static void click(const primitives::Picture* p)
    {
        QTest::mouseClick(static_cast<QWidget*>(p->parent()), Qt::LeftButton, {}, p->geometry().center());
    }
    void click(const QString& name) const { click(picture(name)); }

    // A timer of the window, by its name.
    QTimer* timer(const QString& name) const
    {
        auto* t = form->findChild<QTimer*>(name);
        if (!t)
            qFatal("no timer named %s", qPrintable(name));
        return t;
    }

    // One tick of the named timer, delivered as the event loop delivers it.
    void tick(const QString& name) const { QMetaObject::invokeMethod(timer(name), "timeout"); }

    bool running(const QString& name) const { return timer(name)->isActive(); }

    // The names of the running timers among names.
    QStringList runningOf(const QStringList& names) const
    {
        QStringList out;
        for (const QString& name : names)
            if (running(name))
                out << name;
        return out;
    }

    // Clicks a sequence of pictures by name, e.g. {"GO", "Ket_5", "EXEC"}.
    void clickAll(const QStringList& names) const
    {
        for (const QString& name : names)
            click(name);
    }

    // The members called since the call log was last cleared, numbers in hex:
    // e.g. setmem(1800h,"10") for key A's code.
    QStringList calls() const
    {
        QStringList out;
        for (const auto& call : sim->calls()) {
            QStringList args;
            for (const auto& arg : call.args)
                args << (arg.isNumber() ? QString::number(*arg.number(), 16).toUpper() + QLatin1Char('h')
                                        : QLatin1Char('"') + arg.toText() + QLatin1Char('"'));
            out << QString::fromStdString(call.member) + QLatin1Char('(') + args.join(QLatin1Char(',')) + QLatin1Char(')');
        }
        return out;
    }

    // What the six digits show, left to right, one glyph name per position
    // ("?" where a position shows none or several).
    QStringList digits() const
    {
        QStringList out;
        for (int position : {4, 3, 2, 1, 5, 6}) {
            const QStringList visible = form->display()->visibleGlyphs(position);
            out << (visible.size() == 1 ? visible.front() : QStringLiteral("?"));
        }
        return out;
    }
};
