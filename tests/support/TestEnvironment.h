#pragma once
// Every test starts in a clean world: a fresh temporary sandbox root, the main
// run loop on a new virtual clock with nothing scheduled, and no notification
// observers. Support code that keeps process-wide state registers a reset
// here so that it is cleared before each test too.
#include <filesystem>
#include <functional>
#include <string>

namespace testenv {

// Runs before every test, after the sandbox and run loop were reset.
void addResetHook(std::function<void()> hook);

// The current test's sandbox root (removed after the test).
std::filesystem::path sandboxRoot();

// Pumps the main run loop until the condition holds, for waits on real I/O
// (loopback servers, the broker). Fails the test when `realTimeout` passes.
bool waitFor(const std::function<bool()>& condition, double realTimeout = 10.0);

// Pumps the main run loop until nothing is in motion: every HTTP transfer has
// been answered (or is held at a loopback server), no block is queued or
// running on a background queue, and nothing is due on the main run loop.
// The virtual clock does not move. Fails the test when `realTimeout` passes.
bool settle(double realTimeout = 10.0);

// The threads of this process that carry `name` (a queue's threads carry its
// label): how a test sees which queues have started threads.
std::size_t threadsNamed(const std::string& name);

}  // namespace testenv
