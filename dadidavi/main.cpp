// dadidavi: the tuning-fork micromechanical gyroscope.
#include "dadidavi/program.h"

using namespace shell;
using namespace views;

int main(int argc, char** argv)
{
    return dadidavi::windowedProgram().main(argc, argv);
}
