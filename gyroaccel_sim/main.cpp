// gyroaccel_sim: the combined micromechanical gyroscope-accelerometer.
#include "program.h"
#include "startup.h"

int main(int argc, char** argv)
{
    return runTableProgram(argc, argv, gyroaccel::program());
}
