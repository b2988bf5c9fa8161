// Token renewal: a wider permission list for the signed-in user, or a new
// sign-in with another list, through the same roads as a first sign-in.
#include "OpenApi/VelmorIncrAuthLogic.h"
#include "OpenApi/VelmorOAuth.h"

bool VelmorOAuth::incrAuthWithPermissions(const std::vector<std::string>& permissions) {
    if (permissions.empty() || !accessToken_ || accessToken_->empty()) return false;
    auto logic = New<VelmorIncrAuthLogic>(weakSelf<VelmorOAuth>());
    logic->setReportAction(std::string("10788"));
    // Only the web page reads these; the app switch carries the list alone.
    const Value extra{{"isadd", "1"}, {"access_token", *accessToken_}};
    incrAuthLogic_ = logic;
    return authorizeWithPermissions(permissions, extra, Weak<VelmorLoginDelegate>(logic), false);
}

bool VelmorOAuth::reauthorizeWithPermissions(const std::vector<std::string>& permissions) {
    permissions_ = permissions;
    userNick_.reset();
    auto logic = New<VelmorIncrAuthLogic>(weakSelf<VelmorOAuth>());
    incrAuthLogic_ = logic;
    return authorizeWithPermissions(permissions, Value(), Weak<VelmorLoginDelegate>(logic), false);
}

void VelmorOAuth::incrAuthFinished(const VelmorIncrAuthLogic& logic) {
    // A renewal started from inside the outcome keeps its own logic.
    if (incrAuthLogic_.get() == &logic) incrAuthLogic_ = nullptr;
}

bool VelmorOAuth::velmorNeedPerformReAuth() {
    auto delegate = sessionDelegate_.lock();
    const auto answer = delegate ? delegate->velmorNeedPerformReAuth(*this) : std::nullopt;
    return answer.value_or(true);
}
