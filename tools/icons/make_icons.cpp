// Writes the programs' icons for the desktop menu: OUTDIR/<n>x<n>/apps/gyro_suite-<program>.png
// for every installed size and every program of the suite.
#include <cstdio>

#include <QDir>
#include <QGuiApplication>

#include "common/shell/windowed_program.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icons OUTDIR\n");
        return 2;
    }
    // Pictures only, on no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir out(QString::fromLocal8Bit(argv[1]));
    for (const shell::WindowedProgram* program : shell::windowedPrograms())
        for (int size : shell::kIconSizes) {
            const QString folder = QStringLiteral("%1x%1/apps").arg(size);
            const QString file =
                out.filePath(folder + QStringLiteral("/gyro_suite-%1.png").arg(QString::fromUtf8(program->core.name)));
            if (!out.mkpath(folder) || !shell::drawProgramIcon(program->icon, size).save(file, "PNG")) {
                std::fprintf(stderr, "make_icons: cannot write %s\n", qPrintable(file));
                return 1;
            }
        }
    return 0;
}
