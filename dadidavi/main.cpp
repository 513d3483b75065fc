// dadidavi: the tuning-fork micromechanical gyroscope.
#include "program.h"
#include "startup.h"

int main(int argc, char** argv)
{
    return runTableProgram(argc, argv, dadidavi::program());
}
