// The program as a whole process: start-up without a simulator, a simulator
// call failing in the middle of a run, and closing the window. The test runs
// itself as the child program, with a "user" that answers every message box.
#include "automation/standin_simulator.h"
#include "panel/run_panel.h"

#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

bool panelWindowShown()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("Form1") && widget->isVisible())
            return true;
    return false;
}

int childMain(int argc, char* argv[], const QString& mode)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tavlo-panel"));
    automation::Registry registry;
    if (mode != QLatin1String("nosim")) {
        registry.add(automation::kSimulatorProgId, [mode] {
            auto sim = std::make_shared<automation::StandInSimulator>();
            if (mode == QLatin1String("fail"))
                sim->failOn("getmem", "the simulator has stopped", 10);
            return sim;
        });
    }
    QTimer user;
    user.setInterval(50);
    QObject::connect(&user, &QTimer::timeout, [&mode] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            std::printf("box|%s|%s|%d|%d|%d\n", qPrintable(box->windowTitle()),
                        qPrintable(box->text().replace(QLatin1Char('\n'), QLatin1Char('/'))),
                        static_cast<int>(box->buttons().size()), static_cast<int>(box->icon()),
                        panelWindowShown() ? 1 : 0);
            std::fflush(stdout);
            box->button(QMessageBox::Ok)->click();
        } else if (mode == QLatin1String("close") && panelWindowShown()) {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (widget->objectName() == QLatin1String("Form1"))
                    widget->close();
        }
    });
    user.start();
    return panel::runPanel(registry);
}

struct ChildRun {
    int status;
    QStringList boxes;
    QString errors;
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
        return {-1, {}, QStringLiteral("hung")};
    }
    QStringList boxes;
    for (const QString& line : QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("box|")))
            boxes << line.mid(4);
    return {child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1, boxes,
            QString::fromUtf8(child.readAllStandardError())};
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
