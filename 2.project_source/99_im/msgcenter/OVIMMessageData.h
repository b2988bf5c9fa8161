#pragma once
// The message centre's five notice categories and their unread counts. The
// first four follow the community unread counter: a new answer of the
// counter copies its counts in and runs the data-changed block. The last one
// counts the team invitations waiting on the esports server.
#include <functional>
#include <vector>

#include "community/tweet/OVTweetMessageToolDelegate.h"
#include "core/NSObject.h"

class OVMessageTypeModel;

class OVIMMessageData : public NSObject, public OVTweetMessageToolDelegate {
public:
    ~OVIMMessageData() override;

    // Each made on first use.
    const Ref<OVMessageTypeModel>& post();
    const Ref<OVMessageTypeModel>& tweet();
    const Ref<OVMessageTypeModel>& gift();
    const Ref<OVMessageTypeModel>& system();
    const Ref<OVMessageTypeModel>& clan();
    // Post, tweet, gift, system, clan. Building the list takes the counter's
    // counts once.
    const std::vector<Ref<OVMessageTypeModel>>& messageTypes();

    // Run whenever the counts change; holders pass a block that does not own them.
    void setDataChangedBlock(std::function<void()> block) { dataChangedBlock_ = std::move(block); }

    // The counter's current counts into the first four categories; all 0
    // while the counter holds none.
    void refreshNoReadCount();

    void messageNoReadHadChange() override;

    // Asks the esports server again (unless a query is still running).
    void realodInviteInfo() { getClanInviteMessageNumber(); }
    void getClanInviteMessageNumber();
    bool isLoadingInviteInfo() const { return isLoadingInviteInfo_; }

protected:
    // Listens to the counter and asks it for counts when it has none.
    void didInit() override;

private:
    Ref<OVMessageTypeModel> post_;
    Ref<OVMessageTypeModel> tweet_;
    Ref<OVMessageTypeModel> gift_;
    Ref<OVMessageTypeModel> system_;
    Ref<OVMessageTypeModel> clan_;
    std::vector<Ref<OVMessageTypeModel>> messageTypes_;
    std::function<void()> dataChangedBlock_;
    bool isLoadingInviteInfo_ = false;
};
