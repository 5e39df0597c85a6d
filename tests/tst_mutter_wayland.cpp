#include "mutter_session.h"
#include "program_test.h"

// The real program as a native Wayland client of mutter.
int main(int argc, char *argv[])
{
    return runProgramTest([] { return std::make_unique<MutterSession>(Client::Wayland); }, argc, argv);
}
