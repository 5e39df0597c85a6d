#include "program_test.h"
#include "weston_session.h"

// The real program as a native Wayland client of weston.
int main(int argc, char *argv[])
{
    return runProgramTest([] { return std::make_unique<WestonSession>(Client::Wayland); }, argc, argv);
}
