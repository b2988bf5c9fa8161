#pragma once
// The app-wide counter of unread community notices: asks the community
// server for the five counts ("6-16"), keeps the last accepted answer, tells
// weakly held listeners when new counts arrive, and keeps the per-user
// new-fans flag in the user defaults ("hasNewFansMessage_<uid>"). Sign-out
// drops the listeners and the counts. Main thread only.
#include <cstdint>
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

    // Listeners are held weakly; adding one twice tells it twice.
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
    std::vector<Weak<OVTweetMessageToolDelegate>> delegates_;
    Ref<OVMessageNoReadCountModel> noReadCountModel_;
    bool isLoading_ = false;
};
