// gyroaccel_sim: the combined micromechanical gyroscope-accelerometer.
#include "gyroaccel_sim/program.h"

using namespace shell;
using namespace views;

int main(int argc, char** argv)
{
    return gyroaccel::windowedProgram().main(argc, argv);
}
