#pragma once

// How long a test waits for what it started or showed: a child process, a window, a file. The
// same seconds as the test's own timeout (TARVELO_TEST_TIMEOUT, given by the build), so that a
// slow or traced machine makes a test slower, never failed by a shorter wait of its own.
inline constexpr int TestWaitMs = TARVELO_TEST_TIMEOUT * 1000;
