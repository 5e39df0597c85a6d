#include "weston_program_test.h"

// The real program as a native Wayland client of weston.
int main(int argc, char *argv[])
{
    return runWestonProgramTest(WestonClient::Wayland, argc, argv);
}
