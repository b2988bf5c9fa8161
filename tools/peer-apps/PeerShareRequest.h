#pragma once
// A share URL as the IM app reads it: the items (Base64 values decoded where
// the app sends Base64), and the large data from the board the URL names.
#include <map>
#include <optional>
#include <string>

#include "core/Bytes.h"
#include "core/Value.h"
#include "foundation/NSURL.h"

struct PeerShareRequest {
    std::string path;  // "/to_fri"
    std::map<std::string, std::string> items;  // as written
    Value largeData;  // null when the share put none
    bool fromGeneralBoard = false;
    std::string sourceBundleIdentifier;

    // Null unless the URL is "mzkapi://share/...".
    static std::optional<PeerShareRequest> read(const NSURL& url, const std::string& source);
    std::optional<std::string> item(const std::string& key) const;
    // The item's Base64 decoded as text.
    std::optional<std::string> text(const std::string& key) const;
    std::optional<Bytes> largeBytes(const std::string& key) const;
};
