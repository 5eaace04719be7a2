// Run while the program is built: draws every picture of the front panel from
// its source (the SVG files in resources/, the segment table of the digits)
// at each pixel density the program ships, so that the panel need not draw
// them when it starts. Writes the pictures and a resource file listing them.
//
//   tavlo-prerender OUTPUT-DIRECTORY
#include "automation/automation.h"
#include "panel/form1.h"
#include "primitives/artwork.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT-DIRECTORY\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString directory = QString::fromLocal8Bit(argv[1]);
    QDir(directory).removeRecursively();

    // Building the window asks for every picture it shows; it is never
    // started, so it needs no simulator.
    const automation::Registry noSimulator;
    const panel::Form1 form(noSimulator);

    QString list;
    for (int ratio : primitives::artwork::kBuiltDensities) {
        const QStringList names = primitives::artwork::writeBuilt(directory, ratio);
        if (names.isEmpty()) {
            std::fprintf(stderr, "tavlo-prerender: could not write the pictures into %s\n", argv[1]);
            return 1;
        }
        for (const QString& name : names)
            list += QStringLiteral("    <file>%1</file>\n").arg(name);
    }
    QFile qrc(directory + QStringLiteral("/prerendered.qrc"));
    if (!qrc.open(QIODevice::WriteOnly)
        || qrc.write(QStringLiteral("<RCC>\n  <qresource prefix=\"/prerendered\">\n%1  </qresource>\n</RCC>\n")
                         .arg(list)
                         .toUtf8())
               < 0) {
        std::fprintf(stderr, "tavlo-prerender: could not write %s\n", qPrintable(qrc.fileName()));
        return 1;
    }
    return 0;
}
