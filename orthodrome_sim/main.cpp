// orthodrome_sim: the direction gyroscope of the orthodromy indicator.
#include "orthodrome_sim/program.h"

int main(int argc, char** argv)
{
    return orthodrome::windowedProgram().main(argc, argv);
}
