#pragma once
// What the web sign-in view tells the session that opened it, naming the
// attempt by its serial. Every method is optional; a question answers none
// when the session has no opinion (then: rotate, every orientation).
#include <optional>
#include <string>

#include "core/NSObject.h"
#include "uikit/UIOrientation.h"

class KVAvoviViewKit;
class NSError;

class KVAvoviViewDelegate {
public:
    virtual ~KVAvoviViewDelegate() = default;
    virtual void loginViewKitDidSucceedLogin(KVAvoviViewKit& /*view*/, const std::string& /*serial*/) {}
    // A null error: the user cancelled or refused.
    virtual void loginViewKitDidFailuredWithError(KVAvoviViewKit& /*view*/, const Ref<NSError>& /*error*/,
                                                  const std::string& /*serial*/) {}
    virtual std::optional<bool> loginViewKitShouldAutorotateToInterfaceOrientation(KVAvoviViewKit& /*view*/,
                                                                                   UIInterfaceOrientation /*o*/) {
        return std::nullopt;
    }
    virtual std::optional<UIInterfaceOrientationMask> supportedInterfaceOrientationsWithLoginWebkit(
        KVAvoviViewKit& /*view*/) {
        return std::nullopt;
    }
    virtual std::optional<bool> shouldAutorotateWithLoginWebkit(KVAvoviViewKit& /*view*/) { return std::nullopt; }
};
