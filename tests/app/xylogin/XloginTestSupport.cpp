/*
 * Installs a reset hook while the program starts and gives the tests their byte texts and key
 * state. Both key helpers write into the shared platform object, which the hook replaces, so a
 * test has to set its keys after the reset and cannot count on those of an earlier test.
 */
#include "XloginTestSupport.h"

#include "LoginFakeTlv.h"

#include "crypto/XloginEcdh.h"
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
    // Text that is not valid hex gives empty bytes and no error, so a slip in a test's text shows
    // up as an empty value.
    return hexDecode(digits).value_or(Bytes{});
}

std::string hexOf(const Bytes& bytes) { return hexEncode(asStringView(bytes)); }

Bytes tlvItem(std::uint16_t tag, const Bytes& value) { return LoginFakeTlv::item(tag, value); }

void useFixedShareKey() {
    auto& platform = XyloginPlatformInfo::shared();
    platform.ecdhShareKey = Bytes(16, 0x5A);
    platform.ecdhCliPubKey = Bytes(25, 0x03);
    platform.guid = Bytes(16, 0x47);
}

bool agreeWith(const std::string& serverPublicKeyHex) {
    XloginEcdhResult agreed;
    // On failure the shared keys stay as they were.
    if (XloginEcdh::initShareKey(serverPublicKeyHex, agreed) != 0) return false;
    auto& platform = XyloginPlatformInfo::shared();
    platform.ecdhShareKey = agreed.shareKey;
    platform.ecdhCliPubKey = agreed.publicKey;
    return true;
}
}  // namespace xlogintest
