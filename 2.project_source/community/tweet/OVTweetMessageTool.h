#pragma once
// The app-wide counter of unread community notices: asks the community
// server for the five counts ("6-16"), keeps the last accepted answer, tells
// weakly held listeners when new counts arrive, and keeps the per-user
// new-fans flag in the user defaults ("hasNewFansMessage_<uid>"). Sign-out
// drops the listeners and the counts, and a reply still on its way then is
// discarded, so the next account asks for its own. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/NSObject.h"

class NSNotification;
class OVMessageNoReadCountModel;
class OVTweetMessageToolDelegate;

class OVTweetMessageTool : public NSObject {
public:
    static Ref<OVTweetMessageTool> sharedInstance();
    // A fresh shared counter (tests).
    static void resetSharedInstanceForTesting();
    ~OVTweetMessageTool() override;

    // Listeners are held weakly; adding one twice tells it twice. Listeners
    // may add and remove listeners while they are told: one removed then is
    // not told any more, one added then is told from the next change on.
    void addDelegate(const Weak<OVTweetMessageToolDelegate>& delegate);
    // Removes every registration of the listener and those of listeners gone.
    void removeDelegate(const OVTweetMessageToolDelegate* delegate);
    void removeAllDelegates();
    std::size_t delegateCount() const { return delegates_.size(); }

    // Asks for counts unless a request is in flight.
    void loadNoReadCount();
    // Asks only when no counts are held.
    void loadNoReadCountIfNeed();
    void getMessageNoReadCount();
    void messageNoReadCountChanged();

    // The sum of the five counts; 0 while none are held.
    std::int64_t getNoReadTotal() const;
    const Ref<OVMessageNoReadCountModel>& noReadCountModel() const { return noReadCountModel_; }
    bool isLoading() const { return isLoading_; }

    bool getCurrentHasNewFans() const;
    void setHasNewFans(bool hasNewFans);
    void setHasNewFans(bool hasNewFans, std::int64_t uid);
    // The user-defaults key of the signed-in user's flag ("" when signed out).
    std::string cacheKeyForasNewFans() const;
    void setCacheHasNewFans(bool hasNewFans);

    void userLogoutNotify(const NSNotification& notification);

protected:
    void didInit() override;

private:
    // One per registration; emptied when unregistered, so that a walk over
    // an older copy of the list skips it.
    struct DelegateHolder {
        Weak<OVTweetMessageToolDelegate> delegate;
    };
    template <typename Call>
    void tellDelegates(const Call& call);

    std::vector<std::shared_ptr<DelegateHolder>> delegates_;
    Ref<OVMessageNoReadCountModel> noReadCountModel_;
    bool isLoading_ = false;
    std::uint64_t session_ = 0;
};
