// The Tavlo kit's front panel, driving the 8085 simulator object.
#include "automation/standin_simulator.h"
#include "panel/run_panel.h"

#include <QApplication>
#include <QThreadPool>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tavlo-panel"));
    // The toolkit would spread large image copies over a thread per core;
    // the panel's pictures are small enough that the threads only cost memory.
    QThreadPool::globalInstance()->setMaxThreadCount(1);

    automation::Registry registry;
    automation::registerStandInSimulator(registry);
    return panel::runPanel(registry);
}
