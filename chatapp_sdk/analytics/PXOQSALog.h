#pragma once
// The analytics debug log: lines prefixed "[QSA] ", written only while the
// settings' debugEnable is on. Never pass a key or a token.
#include <functional>
#include <string>

class PXOQSALog {
public:
    static void debug(const std::string& message);
    // Tests read the lines here as well (nullptr: none).
    static void setObserverForTesting(std::function<void(const std::string&)> observer);
};
