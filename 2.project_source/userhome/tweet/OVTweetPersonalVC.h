#pragma once
// One user's own timeline, opened from that user's home. On the signed-in
// user's page it has a title, a compose bar that opens the micro-blog editor,
// and it follows entries created and deleted elsewhere.
#include "userhome/tweet/OVTweetBaseVC.h"

class OVTweetSendView;

class OVTweetPersonalVC : public OVTweetBaseVC {
public:
    ~OVTweetPersonalVC() override;

    // Read anew each time: the signed-in user may change.
    bool isMineHome() const;
    const Ref<OVTweetSendView>& sendView();

    void viewDidLoad() override;
    void jumpToAddTweet();
    void tweetMessageTypeOfCreateSucc();
    void tweetMessageTypeOfDeleteSucc(const Ref<NSObject>& object);

protected:
    void didInit() override;
    CGFloat emptyRowHeight() override;

private:
    Ref<OVTweetSendView> sendView_;
};
