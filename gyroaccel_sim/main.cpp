// gyroaccel_sim: the combined micromechanical gyroscope-accelerometer.
#include "gyroaccel_sim/program.h"

int main(int argc, char** argv)
{
    return gyroaccel::windowedProgram().main(argc, argv);
}
