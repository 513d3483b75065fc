// dadidavi: the tuning-fork micromechanical gyroscope.
#include "dadidavi/program.h"

int main(int argc, char** argv)
{
    return dadidavi::windowedProgram().main(argc, argv);
}
