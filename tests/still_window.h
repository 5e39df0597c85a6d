#pragma once

// Creates Form1 as start-up does, stops its timer so that only the ticks a
// test runs itself happen, shows it and waits until it is exposed.
bool openStillWindow();
