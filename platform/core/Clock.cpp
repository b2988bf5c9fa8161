/*
 * Reads the system's wall clock, which can jump when adjusted.
 */
#include "core/Clock.h"

#include <chrono>

double RealClock::now() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}
