// A small program that a test delivers as an update: it says that it runs.
#include <cstdio>

int main()
{
    std::puts("probe laeuft");
    return 0;
}
