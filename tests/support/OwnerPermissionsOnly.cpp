/*
 * Clears two capabilities from the calling thread's effective set and later puts the saved set
 * back. The destructor acts only if the constructor really lowered something. Capabilities belong
 * to a thread, so the object must end on the thread that made it.
 */
#include "support/OwnerPermissionsOnly.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr unsigned kOverrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

// The thread's capability sets (both words), through the system calls: the
// capability library is not among the project's packages.
bool readCapabilities(__user_cap_header_struct& header, __user_cap_data_struct (&data)[2]) {
    header = {_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capget, &header, data) == 0;
}

}  // namespace

OwnerPermissionsOnly::OwnerPermissionsOnly() {
    __user_cap_header_struct header{};
    __user_cap_data_struct data[2]{};
    if (!readCapabilities(header, data)) return;
    savedEffective_ = data[0].effective;
    if ((data[0].effective & kOverrides) == 0) {
        holds_ = true;
        return;
    }
    // The permitted set keeps both bits, which is what allows the destructor to raise them again.
    data[0].effective &= ~kOverrides;
    lowered_ = ::syscall(SYS_capset, &header, data) == 0;
    holds_ = lowered_;
}

OwnerPermissionsOnly::~OwnerPermissionsOnly() {
    if (!lowered_) return;
    __user_cap_header_struct header{};
    __user_cap_data_struct data[2]{};
    // Read afresh, so that only the effective word is replaced.
    if (!readCapabilities(header, data)) return;
    data[0].effective = savedEffective_;
    ::syscall(SYS_capset, &header, data);
}
