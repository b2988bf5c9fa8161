#include "XloginTestSupport.h"

#include "foundation/Base64.h"
#include "platforminfo/XyloginPlatformInfo.h"
#include "support/TestEnvironment.h"
#include "util/XloginLog.h"

namespace xlogintest {
namespace {
const bool registered = [] {
    testenv::addResetHook([] {
        XyloginPlatformInfo::resetShared();
        // Every log line is built in the tests, so a line that reads a field
        // it should not is caught too.
        XloginLog::setLevel(4);
    });
    return true;
}();
}  // namespace

Bytes hex(std::string_view text) {
    std::string digits;
    for (char c : text)
        if (c != ' ') digits.push_back(c);
    return hexDecode(digits).value_or(Bytes{});
}

std::string hexOf(const Bytes& bytes) { return hexEncode(asStringView(bytes)); }
}  // namespace xlogintest
