// pendulum_sim: the gyro-pendulum.
#include "pendulum_sim/program.h"

int main(int argc, char** argv)
{
    return pendulum::windowedProgram().main(argc, argv);
}
