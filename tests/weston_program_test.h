#pragma once

// How the real program meets weston: as a native Wayland client, or as an
// X client of weston's XWayland.
enum class WestonClient { Wayland, X };

// Runs the suite that follows the program under weston as that client.
int runWestonProgramTest(WestonClient client, int argc, char *argv[]);
