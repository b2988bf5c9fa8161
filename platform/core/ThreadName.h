#pragma once
// Names the calling thread after the queue it works for, as debuggers, `top -H`
// and /proc/self/task/*/comm show it (the system keeps the first 15 bytes).
#include <string>

namespace threadname {
void setCurrent(const std::string& name);
}  // namespace threadname
