#pragma once
// The bridge from the chat-app registration to the library's analytics: the
// analytics app key of the registered app (a fixed prefix and the chat-app id)
// and the report of going to the background.
#include <optional>
#include <string>

class QSAPX {
public:
    static constexpr const char* kAppKeyPrefix = "PXAPK";
    static constexpr const char* kBackgroundEvent = "onBackground_PX";

    static QSAPX& getInstance();
    // The prefix followed by the id, unchanged; nullopt (with a warning) for no id.
    static std::optional<std::string> ConvertPXappkey(const std::optional<std::string>& appId);
    // Keeps the key and starts the analytics engine with it.
    static void startWithAppkey(const std::optional<std::string>& appId);
    // Reports "onBackground_PX" for the kept key, in real time.
    static void onBackground();

    const std::optional<std::string>& appkey() const { return appkey_; }
    void setAppkey(std::optional<std::string> key) { appkey_ = std::move(key); }

private:
    std::optional<std::string> appkey_;
};
