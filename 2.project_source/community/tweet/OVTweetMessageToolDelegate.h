#pragma once
// Listener of the community unread counter.
class OVTweetMessageToolDelegate {
public:
    virtual ~OVTweetMessageToolDelegate() = default;
    // New counts were accepted.
    virtual void messageNoReadHadChange() {}
    // The signed-in user's new-fans flag was set to this value.
    virtual void tweetMessageNewFans(bool /*hasNewFans*/) {}
};
