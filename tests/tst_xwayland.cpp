#include "weston_program_test.h"

// The real program as an X client of weston's XWayland.
int main(int argc, char *argv[])
{
    return runWestonProgramTest(WestonClient::X, argc, argv);
}
