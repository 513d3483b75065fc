// gimbal_sim: the gimbal-type micromechanical gyroscope.
#include "gimbal_sim/program.h"

using namespace shell;
using namespace views;

int main(int argc, char** argv)
{
    return gimbal::windowedProgram().main(argc, argv);
}
