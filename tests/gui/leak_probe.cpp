// Leaks 4000 bytes on purpose: run under the window tests' leak suppressions it
// must fail, or those suppressions would hide leaks of our own code.
#include <cstdio>

int main()
{
    volatile char* lost = new char[4000];
    lost[0] = 1;
    lost = nullptr;
    std::puts("leaked 4000 bytes");
    return 0;
}
