// The program as a whole process: start-up without a simulator, a simulator
// call failing in the middle of a run or while the single-step notice is open,
// and closing the window. The test runs itself as the child program, with a
// "user" that answers the message boxes.
#include "automation/standin_simulator.h"
#include "panel/run_panel.h"
#include "primitives/picture.h"

#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

QWidget* panelWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("Form1"))
            return widget;
    return nullptr;
}

bool panelWindowShown()
{
    return panelWindow() && panelWindow()->isVisible();
}

void printBox(const QMessageBox* box)
{
    std::printf("box|%s|%s|%d|%d|%d\n", qPrintable(box->windowTitle()),
                qPrintable(box->text().replace(QLatin1Char('\n'), QLatin1Char('/'))),
                static_cast<int>(box->buttons().size()), static_cast<int>(box->icon()), panelWindowShown() ? 1 : 0);
    std::fflush(stdout);
}

int childMain(int argc, char* argv[], const QString& mode)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tavlo-panel"));
    automation::Registry registry;
    std::shared_ptr<automation::StandInSimulator> sim;
    if (mode != QLatin1String("nosim")) {
        registry.add(automation::kSimulatorProgId, [mode, &sim] {
            sim = std::make_shared<automation::StandInSimulator>();
            sim->setRecording(true);
            if (mode == QLatin1String("fail"))
                sim->failOn("getmem", "the simulator has stopped", 10);
            return sim;
        });
    }

    // In "notice" mode the user clicks SINGLE_STEP and leaves its notice
    // open; the simulator then fails the next read, and would fail the
    // calls that the key sends after the notice too.
    bool singleStepClicked = false;
    const QMessageBox* notice = nullptr;
    std::size_t callsBeforeFailure = 0;
    QTimer user;
    user.setInterval(50);
    QObject::connect(&user, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && box == notice)
            return;
        if (box && mode == QLatin1String("notice") && box->text().startsWith(QLatin1String("Single Step"))) {
            printBox(box);
            notice = box;
            callsBeforeFailure = sim->calls().size();
            sim->failOn("getmem", "the simulator has stopped");
            sim->failOn("setmem", "the simulator has stopped again");
            sim->failOn("i8085rst55", "the simulator has stopped again");
        } else if (box) {
            printBox(box);
            box->button(QMessageBox::Ok)->click();
        } else if (mode == QLatin1String("close") && panelWindowShown()) {
            panelWindow()->close();
        } else if (mode == QLatin1String("notice") && panelWindowShown() && !singleStepClicked) {
            singleStepClicked = true;
            QTimer::singleShot(0, [] {
                const auto* key = panelWindow()->findChild<primitives::Picture*>(QStringLiteral("SINGLE_STEP"));
                QTest::mouseClick(static_cast<QWidget*>(key->parent()), Qt::LeftButton, {}, key->geometry().center());
            });
        }
    });
    user.start();

    // What ran after the failure, and which timers still run as the program ends.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [&] {
        QStringList running;
        for (const QTimer* timer : panelWindow()->findChildren<QTimer*>())
            if (timer->isActive())
                running << timer->objectName();
        std::printf("running|%s\n", qPrintable(running.join(QLatin1Char(' '))));
        if (notice)
            for (std::size_t i = callsBeforeFailure; i < sim->calls().size(); ++i)
                std::printf("call|%s\n", sim->calls()[i].member.c_str());
        std::fflush(stdout);
    });
    return panel::runPanel(registry);
}

struct ChildRun {
    int status;
    QStringList boxes;
    QString errors;
    QStringList callsAfterFailure;
    QString runningAtExit;
};

ChildRun runChild(const QString& mode)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child=") + mode});
    if (!child.waitForFinished(20000)) {
        child.kill();
        child.waitForFinished();
        return {-1, {}, QStringLiteral("hung"), {}, {}};
    }
    ChildRun run{child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1, {},
                 QString::fromUtf8(child.readAllStandardError()), {}, {}};
    for (const QString& line : QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("box|")))
            run.boxes << line.mid(4);
        else if (line.startsWith(QLatin1String("call|")))
            run.callsAfterFailure << line.mid(5);
        else if (line.startsWith(QLatin1String("running|")))
            run.runningAtExit = line.mid(8);
    }
    return run;
}

} // namespace

class TestProcess : public QObject {
    Q_OBJECT
private slots:
    void noSimulator()
    {
        const ChildRun run = runChild(QStringLiteral("nosim"));
        QCOMPARE(run.status, panel::kExitNoSimulator);
        // Title, text, one button, no icon, and the window was never shown.
        QCOMPARE(run.boxes,
                 QStringList({"8085 Zozuzo Vorodovi|Could not establish connection with 8085 Simulator IDE.|1|0|0"}));
    }

    void failingCallMidRun()
    {
        const ChildRun run = runChild(QStringLiteral("fail"));
        QCOMPARE(run.status, panel::kExitSimulatorFailed);
        QCOMPARE(run.boxes.size(), 1);
        const QStringList box = run.boxes.front().split(QLatin1Char('|'));
        QCOMPARE(box[0], QStringLiteral("tavlo-panel"));
        QVERIFY(box[1].contains(QLatin1String("Member: getmem/Reason: the simulator has stopped")));
        QCOMPARE(box[4], QStringLiteral("1"));
        QVERIFY2(run.errors.contains(QLatin1String("getmem")) && run.errors.contains(QLatin1String("the simulator has stopped")),
                 qPrintable(run.errors));
    }

    // A tick fails while the single-step notice's own event loop runs: one
    // report, and the key's handler does not carry on once the notice is
    // gone: no key code, no interrupt, no timer switched back on.
    void failingCallWhileNoticeIsOpen()
    {
        const ChildRun run = runChild(QStringLiteral("notice"));
        QCOMPARE(run.status, panel::kExitSimulatorFailed);
        QCOMPARE(run.boxes.size(), 2);
        QVERIFY(run.boxes[0].startsWith(QLatin1String("tavlo-panel|Single Step Simulation")));
        QVERIFY2(run.boxes[1].contains(QLatin1String("Member: getmem/Reason: the simulator has stopped|")),
                 qPrintable(run.boxes[1]));
        QCOMPARE(run.callsAfterFailure, QStringList({"getmem"}));
        QCOMPARE(run.runningAtExit, QString());
        QCOMPARE(run.errors.count(QLatin1String("tavlo-panel:")), 1);
    }

    void closingEndsTheProgram()
    {
        const ChildRun run = runChild(QStringLiteral("close"));
        QCOMPARE(run.status, 0);
        QCOMPARE(run.boxes, QStringList());
    }
};

int main(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg.startsWith(QLatin1String("--child=")))
            return childMain(argc, argv, arg.mid(8));
    }
    QCoreApplication app(argc, argv);
    TestProcess test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_process.moc"
