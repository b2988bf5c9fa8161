#include "community/tweet/OVTweetMessageTool.h"

#include <mutex>

#include "community/OVPostApiData.h"
#include "community/OVTweetApiClient.h"
#include "community/model/OVMessageNoReadCountModel.h"
#include "community/model/OVMessageNoReadCountModelRsp.h"
#include "community/tweet/OVTweetMessageToolDelegate.h"
#include "core/NSNotificationCenter.h"
#include "core/Value.h"
#include "session/OVSession.h"
#include "storage/NSUserDefaults.h"

namespace {
std::mutex ovTweetMessageToolMutex;
Ref<OVTweetMessageTool>& instance() {
    static Ref<OVTweetMessageTool> tool;
    return tool;
}

std::optional<std::int64_t> signedInUid() {
    const auto& user = OVPostApiData::sharedInstance()->userInfo();
    if (!user) return std::nullopt;
    return user->uid;
}
}  // namespace

Ref<OVTweetMessageTool> OVTweetMessageTool::sharedInstance() {
    std::lock_guard<std::mutex> lock(ovTweetMessageToolMutex);
    if (!instance()) instance() = New<OVTweetMessageTool>();
    return instance();
}

void OVTweetMessageTool::resetSharedInstanceForTesting() {
    std::lock_guard<std::mutex> lock(ovTweetMessageToolMutex);
    instance().reset();
}

OVTweetMessageTool::~OVTweetMessageTool() { NSNotificationCenter::defaultCenter().removeObserver(this); }

void OVTweetMessageTool::didInit() {
    NSObject::didInit();
    Weak<OVTweetMessageTool> weak = weakSelf<OVTweetMessageTool>();
    NSNotificationCenter::defaultCenter().addObserver(this, OrvynLogoutNotificationName,
                                                      [weak](const NSNotification& note) {
                                                          if (auto self = weak.lock()) self->userLogoutNotify(note);
                                                      });
}

void OVTweetMessageTool::addDelegate(const Weak<OVTweetMessageToolDelegate>& delegate) {
    if (delegate.expired()) return;
    delegates_.push_back(std::make_shared<DelegateHolder>(DelegateHolder{delegate}));
}

void OVTweetMessageTool::removeDelegate(const OVTweetMessageToolDelegate* delegate) {
    if (!delegate) return;
    for (auto it = delegates_.end(); it != delegates_.begin();) {
        --it;
        auto live = (*it)->delegate.lock();
        if (!live || live.get() == delegate) {
            (*it)->delegate.reset();
            it = delegates_.erase(it);
        }
    }
}

void OVTweetMessageTool::removeAllDelegates() {
    for (auto& holder : delegates_) holder->delegate.reset();
    delegates_.clear();
}

template <typename Call>
void OVTweetMessageTool::tellDelegates(const Call& call) {
    // A copy of the holders: a listener may add or remove listeners while it
    // is told; a holder emptied meanwhile is skipped.
    const auto holders = delegates_;
    for (const auto& holder : holders) {
        if (auto delegate = holder->delegate.lock()) call(*delegate);
    }
}

void OVTweetMessageTool::loadNoReadCount() {
    if (isLoading_) return;
    getMessageNoReadCount();
}

void OVTweetMessageTool::loadNoReadCountIfNeed() {
    if (!noReadCountModel_) loadNoReadCount();
}

void OVTweetMessageTool::getMessageNoReadCount() {
    isLoading_ = true;
    Weak<OVTweetMessageTool> weak = weakSelf<OVTweetMessageTool>();
    // Counts asked for before a sign-out belong to the account that left.
    const std::uint64_t session = session_;
    OVTweetApiClient::basePostWithParam(
        OVTweetApiClient::buildV2_6_16Params(), "6-16", false,
        [weak, session](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (!self || self->session_ != session) return;
            self->isLoading_ = false;
            auto rsp = std::dynamic_pointer_cast<OVMessageNoReadCountModelRsp>(reply);
            if (!rsp || rsp->code != 0 || !rsp->dataModel) return;
            self->noReadCountModel_ = rsp->dataModel;
            self->messageNoReadCountChanged();
        },
        [weak, session](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            auto self = weak.lock();
            if (self && self->session_ == session) self->isLoading_ = false;
        });
}

void OVTweetMessageTool::messageNoReadCountChanged() {
    tellDelegates([](OVTweetMessageToolDelegate& delegate) { delegate.messageNoReadHadChange(); });
}

std::int64_t OVTweetMessageTool::getNoReadTotal() const {
    if (!noReadCountModel_) return 0;
    const auto& m = *noReadCountModel_;
    return m.community + m.communityat + m.twitter + m.gift + m.system;
}

std::string OVTweetMessageTool::cacheKeyForasNewFans() const {
    auto uid = signedInUid();
    return uid ? "hasNewFansMessage_" + std::to_string(*uid) : std::string();
}

bool OVTweetMessageTool::getCurrentHasNewFans() const {
    const std::string key = cacheKeyForasNewFans();
    if (key.empty()) return false;
    return NSUserDefaults::standardUserDefaults()->boolForKey(key);
}

void OVTweetMessageTool::setHasNewFans(bool hasNewFans) {
    if (auto uid = signedInUid()) setHasNewFans(hasNewFans, *uid);
}

void OVTweetMessageTool::setHasNewFans(bool hasNewFans, std::int64_t uid) {
    auto signedIn = signedInUid();
    if (!signedIn || *signedIn != uid) return;
    setCacheHasNewFans(hasNewFans);
    tellDelegates([hasNewFans](OVTweetMessageToolDelegate& delegate) { delegate.tweetMessageNewFans(hasNewFans); });
}

void OVTweetMessageTool::setCacheHasNewFans(bool hasNewFans) {
    const std::string key = cacheKeyForasNewFans();
    if (key.empty()) return;
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setBool(key, hasNewFans);
    defaults->synchronize();
}

void OVTweetMessageTool::userLogoutNotify(const NSNotification&) {
    removeAllDelegates();
    noReadCountModel_.reset();
    ++session_;
    isLoading_ = false;
}
