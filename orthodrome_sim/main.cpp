#include "program.h"
#include "startup.h"

int main(int argc, char** argv)
{
    return direction_gyro::runProgram(argc, argv, orthodrome::windowsProgram());
}
