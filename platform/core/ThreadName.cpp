/*
 * Cuts the name to 15 bytes first, as pthread_setname_np refuses a longer one and changes nothing.
 */
#include "core/ThreadName.h"

#include <pthread.h>

namespace threadname {

void setCurrent(const std::string& name) {
    constexpr std::size_t kLongestThreadName = 15;
    const std::string shortName = name.substr(0, kLongestThreadName);
    pthread_setname_np(pthread_self(), shortName.c_str());
}

}  // namespace threadname
