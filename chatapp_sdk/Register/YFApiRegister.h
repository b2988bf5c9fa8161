#pragma once
// What registering the chat-app id does: starts the library's analytics once
// for the first registered id and reports each move to the background; and the
// helpers for an app-description dictionary on a registration board.
// Registration itself stores nothing.
#include <cstdint>
#include <optional>
#include <string>

#include "core/NSObject.h"
#include "core/ValueFwd.h"

class UIPasteboard;

class YFApiRegister : public NSObject {
public:
    static Ref<YFApiRegister> shareInstance();

    static bool registerApp(const std::optional<std::string>& appId, std::uint64_t flag);
    static bool registerApp(const std::optional<std::string>& appId, const std::optional<std::string>& description,
                            std::uint64_t flag);
    void startQSA(const std::string& appId);
    void DidEnterBackground();

    static std::string getRegisterPasteboardName() { return "parla_register"; }
    static std::optional<Value> getRegisterDictionary(const Ref<UIPasteboard>& board);
    static std::optional<std::string> getIconString();
    static Value buildAppDictionary(const std::string& appId, const Value& oldAppDictionary);

    // Ends the analytics a registration started and forgets it (tests).
    static void resetForTesting();

private:
    bool started_ = false;
    bool observing_ = false;
};
