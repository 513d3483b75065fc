// Writes the programs' icons for the desktop menu: OUTDIR/<n>x<n>/apps/gyro_suite-<program>.png
// for every installed size.
#include <cstdio>

#include <QDir>
#include <QGuiApplication>

#include "program_icon.h"

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_icons OUTDIR PROGRAM...\n");
        return 2;
    }
    // Pictures only, on no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir out(QString::fromLocal8Bit(argv[1]));
    for (int i = 2; i < argc; ++i)
        for (int size : kIconSizes) {
            const QString folder = QStringLiteral("%1x%1/apps").arg(size);
            const QString file = out.filePath(folder + QStringLiteral("/gyro_suite-%1.png").arg(QString::fromLocal8Bit(argv[i])));
            if (!out.mkpath(folder) || !drawProgramIcon(argv[i], size).save(file, "PNG")) {
                std::fprintf(stderr, "make_icons: cannot write %s\n", qPrintable(file));
                return 1;
            }
        }
    return 0;
}
