#pragma once
// Fetches the free-hero script from the maker's news host of the deployment
// settings ("newsWebHost"). A reply that was redirected to any other host or
// port is refused, so the script only ever comes from that host.
#include <functional>
#include <optional>
#include <string>

class OVFreeHeroScriptClient {
public:
    static constexpr const char* kScriptPath = "/act/hero/script/freehero.js";

    // The block runs on the main thread with the script text, or with none
    // when the fetch failed or the reply came from elsewhere.
    using Completion = std::function<void(const std::optional<std::string>& script)>;
    static void getFreeheroWithBlock(Completion completion);
    // True when the final address of a reply is on the configured host.
    static bool isFromNewsHost(const std::string& finalURL, const std::string& newsHost);
};
