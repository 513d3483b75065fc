// pendulum_sim: the gyro-pendulum.
#include "pendulum_sim/program.h"

using namespace shell;
using namespace views;

int main(int argc, char** argv)
{
    // The process exit code is whatever the shared main returns.
    return pendulum::windowedProgram().main(argc, argv);
}
