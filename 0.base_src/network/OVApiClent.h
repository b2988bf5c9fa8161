#pragma once
// The one shared HTTP client of the app: JSON request bodies, a 10-second
// time-out, and the news-search server (a deployment setting) as the base of
// relative URL texts.
#include <optional>
#include <string>

#include "network/OVHTTPRequestOperationManager.h"

class OVApiClent : public OVHTTPRequestOperationManager {
public:
    static constexpr double kTimeoutInterval = 10.0;

    explicit OVApiClent(const std::string& baseURL);

    static Ref<OVApiClent> sharedClient();
    // Sets (or, with nullopt, removes) a header of every later request.
    static void setValue(std::optional<std::string> value, std::string_view field);
};
