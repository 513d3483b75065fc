// gimbal_sim: the gimbal-type micromechanical gyroscope.
#include "program.h"
#include "startup.h"

int main(int argc, char** argv)
{
    return runTableProgram(argc, argv, gimbal::program());
}
