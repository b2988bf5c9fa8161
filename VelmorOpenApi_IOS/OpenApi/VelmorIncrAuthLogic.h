#pragma once
// The login delegate of a token renewal (a wider or a new permission list):
// a sign-in's outcome becomes velmorDidUpdate or velmorFailedUpdate on the
// session (1 failed, 2 cancelled, 3 no network).
#include <cstdint>
#include <optional>
#include <string>

#include "OpenApi/VelmorLoginDelegate.h"
#include "core/NSObject.h"

class VelmorOAuth;

class VelmorIncrAuthLogic : public NSObject, public VelmorLoginDelegate {
public:
    static constexpr std::int32_t kUpdateFailed = 1;
    static constexpr std::int32_t kUpdateCancelled = 2;
    static constexpr std::int32_t kUpdateNoNetwork = 3;

    explicit VelmorIncrAuthLogic(Weak<VelmorOAuth> session) : velmorOAuth_(std::move(session)) {}

    Ref<VelmorOAuth> velmorOAuth() const { return velmorOAuth_.lock(); }
    // The usage report sent when the renewal succeeds; none sends nothing.
    const std::optional<std::string>& reportAction() const { return reportAction_; }
    void setReportAction(std::optional<std::string> action) override { reportAction_ = std::move(action); }

    void velmorDidLogin() override;
    void velmorDidNotLogin(bool cancelled) override;
    void velmorDidNotNetWork() override;

private:
    void failed(std::int32_t reason);

    Weak<VelmorOAuth> velmorOAuth_;
    std::optional<std::string> reportAction_;
};
