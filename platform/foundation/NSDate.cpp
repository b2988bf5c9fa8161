/*
 * Takes the current time from RunLoop::main() on each call, caching nothing.
 */
#include "foundation/NSDate.h"

#include "core/RunLoop.h"

NSDate NSDate::now() { return NSDate(RunLoop::main().now()); }

double NSDate::timeIntervalSinceNow() const { return seconds_ - RunLoop::main().now(); }
