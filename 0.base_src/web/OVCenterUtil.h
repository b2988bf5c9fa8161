#pragma once
// Keeps the text of a page script fetched from the game-record host; until
// one arrives, a built-in fallback. No web screen injects it into its pages.
#include <mutex>
#include <optional>
#include <string>

#include "core/NSObject.h"

class OVCenterUtil : public NSObject {
public:
    static Ref<OVCenterUtil> sharedInstance();

    std::string ajaxRetJs() const;
    // Fetches the script; a text that arrives replaces the kept one, a failure keeps it.
    void requestAjaxSetJs();

    static constexpr const char* kFallbackAjaxJs = "(function () { return true; })();";

private:
    mutable std::mutex mutex_;
    std::optional<std::string> ajaxRetJs_;
};
