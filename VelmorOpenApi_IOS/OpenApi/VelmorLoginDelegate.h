#pragma once
// The outcome of a sign-in to the IM platform.
#include <optional>
#include <string>
#include <vector>

#include "core/Value.h"

class VelmorLoginDelegate {
public:
    virtual ~VelmorLoginDelegate() = default;
    virtual void velmorDidLogin() {}
    virtual void velmorDidNotLogin(bool /*cancelled*/) {}
    virtual void velmorDidNotNetWork() {}
    // A list that replaces the permissions a sign-in asks for; none keeps them.
    virtual std::optional<std::vector<std::string>> getAuthorizedPermissions(
        const std::vector<std::string>& /*permissions*/, const Value& /*extraParams*/) {
        return std::nullopt;
    }
    virtual void didGetUnionID() {}
    // The web road clears the usage report a renewal would send on success.
    virtual void setReportAction(std::optional<std::string> /*action*/) {}
};
