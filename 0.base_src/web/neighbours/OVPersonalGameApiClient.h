#pragma once
// The game-record client, in the least form the web screens use: the fetch
// of the page script that OVCenterUtil keeps.
#include <functional>
#include <optional>
#include <string>

class OVPersonalGameApiClient {
public:
    // A plain GET of the deployment's "recordAjaxScriptUrl"; the callback runs
    // on a global queue with the body as text, or none on a transport error.
    static void setAjaxWithBlock(std::function<void(const std::optional<std::string>& script)> block);
};
