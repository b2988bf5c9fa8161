#include "session/OVSession.h"

#include <mutex>

#include "core/NSNotificationCenter.h"
#include "core/Value.h"
#include "core/ValueObject.h"
#include "foundation/NSDate.h"
#include "foundation/NSDateFormatter.h"
#include "storage/NSKeyedArchiver.h"
#include "storage/NSKeyedUnarchiver.h"
#include "storage/NSUserDefaults.h"

namespace {
constexpr const char* kLoginInfoKey = "kLoginSuccessBackInfo";

std::mutex& providerMutex() {
    static std::mutex m;
    return m;
}
OVSession::PostUserIdProvider& provider() {
    static OVSession::PostUserIdProvider p;
    return p;
}

std::string today() {
    NSDateFormatter formatter("yyyy-MM-dd");
    return formatter.stringFromDate(NSDate::now());
}

std::string signKey(std::int64_t uid) { return std::to_string(uid) + "-sign_key"; }
}  // namespace

Ref<OVSession> OVSession::sharedInstance() {
    static const Ref<OVSession> session = New<OVSession>();
    return session;
}

void OVSession::setPostUserIdProvider(PostUserIdProvider p) {
    std::lock_guard<std::mutex> lock(providerMutex());
    provider() = std::move(p);
}

Value OVSession::loginSuccessBackInfo() {
    if (!info_ || !*info_) {
        std::shared_ptr<Value> loaded;
        if (auto data = NSUserDefaults::standardUserDefaults()->dataForKey(kLoginInfoKey)) {
            if (auto object = NSKeyedUnarchiver::unarchiveObjectWithData<ValueObject>(*data)) {
                if (object->value.is_object()) loaded = std::make_shared<Value>(object->value);
            }
        }
        info_ = loaded;
    }
    return *info_ ? **info_ : Value();
}

void OVSession::setLoginSuccessBackDicInfo(const Value& info) {
    auto defaults = NSUserDefaults::standardUserDefaults();
    if (info.is_null()) {
        defaults->removeObject(kLoginInfoKey);
        defaults->synchronize();
        info_ = std::shared_ptr<Value>();
        return;
    }
    info_ = std::make_shared<Value>(info);
    defaults->setData(kLoginInfoKey, NSKeyedArchiver::archivedDataWithRootObject(New<ValueObject>(info)));
    defaults->synchronize();
}

std::string OVSession::infoText(const char* key) {
    const Value info = loginSuccessBackInfo();
    if (!info.is_object()) return "";
    const auto it = info.find(key);
    return it != info.end() && it->is_string() ? it->get<std::string>() : "";
}

std::string OVSession::selfToken() { return infoText("openid"); }
std::string OVSession::profileUrl() { return infoText("url"); }
std::string OVSession::nickName() { return infoText("nickname"); }
bool OVSession::isLogin() { return !selfToken().empty(); }

bool OVSession::isPostLogin() const {
    std::lock_guard<std::mutex> lock(providerMutex());
    return provider() && provider()().has_value();
}

std::int64_t OVSession::postUserId() const {
    std::lock_guard<std::mutex> lock(providerMutex());
    if (!provider()) return 0;
    return provider()().value_or(0);
}

void OVSession::logout() {
    setLoginSuccessBackDicInfo(Value());
    NSNotificationCenter::defaultCenter().post(OrvynLogoutNotificationName);
}

bool OVSession::userHasSignToday() const {
    const auto stored = NSUserDefaults::standardUserDefaults()->stringForKey(signKey(postUserId()));
    return stored && *stored == today();
}

void OVSession::setTodayAlreadySign() {
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setString(signKey(postUserId()), today());
    defaults->synchronize();
}

void OVSession::resetForTesting() {
    info_.reset();
    notificationToken_.clear();
}
