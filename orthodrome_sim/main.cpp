// orthodrome_sim: the direction gyroscope of the orthodromy indicator.
#include "orthodrome_sim/program.h"

using namespace shell;
using namespace views;

int main(int argc, char** argv)
{
    return orthodrome::windowedProgram().main(argc, argv);
}
