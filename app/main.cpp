// The Tavlo kit's front panel, driving the 8085 simulator object.
#include "automation/standin_simulator.h"
#include "panel/run_panel.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tavlo-panel"));

    automation::Registry registry;
    automation::registerStandInSimulator(registry);
    return panel::runPanel(registry);
}
