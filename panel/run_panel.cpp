/*
 * Runs the front panel and maps each way it can end to an exit status. A failed start-up is
 * reported before the window shows. Later, a fatal error that reaches onFatal is logged, shown
 * over the form, and ends the event loop with status 2.
 */
#include "panel/run_panel.h"

#include "panel/form1.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

namespace panel {

int runPanel(const automation::Registry& registry)
{
    Form1 form(registry);
    if (!form.startUp()) {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("8085 Zozuzo Vorodovi"),
                        QStringLiteral("Could not establish connection with 8085 Simulator IDE."), QMessageBox::Ok);
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return kExitNoSimulator;
    }

    form.onFatal = [&form](const std::exception& error) {
        const QString report = fatalErrorText(error);
        // Makes the report one log line: a blank line becomes a space, and any other line break
        // becomes "; ".
        std::fprintf(stderr, "tavlo-panel: %s\n", qPrintable(QString(report).replace(QStringLiteral("\n\n"), QStringLiteral(" ")).replace(QLatin1Char('\n'), QStringLiteral("; "))));
        std::fflush(stderr);
        QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(), report, QMessageBox::Ok, &form);
        box.setTextFormat(Qt::PlainText);
        box.exec();
        QApplication::exit(kExitSimulatorFailed);
    };
    form.show();
    return QApplication::exec();
}

} // namespace panel
