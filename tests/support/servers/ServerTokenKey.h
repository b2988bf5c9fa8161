#pragma once
// The servers' token key of a test process: made at random on first use and
// kept in a file of its own (owner only), which the esports fake and the chat
// broker are configured with, as deployed servers are. Tests stand in for the
// servers with sign() where a test needs a token no sign-in gave out.
#include <cstdint>
#include <string>

namespace testsupport {

class ServerTokenKey {
public:
    static const std::string& key();
    // The file holding key() (removed at exit).
    static const std::string& file();
    // A token the servers accept for `uid` until `expiry` (Unix seconds).
    static std::string sign(std::int64_t uid, std::int64_t expiry);
};

}  // namespace testsupport
