#pragma once
// The PLU platform's live rooms (the TV tab's second page); the first load
// comes with the page's first appearance. An empty refresh says so.
#include "news/OVLiveRoomListViewController.h"

class OVPlutvDataRsp;

class OVPluTVListViewController : public OVLiveRoomListViewController {
public:
    static constexpr const char* kNoMoreText = "已经没有更多得东西可以看啦";

    const Ref<OVPlutvDataRsp>& plutvRsp() const { return plutvRsp_; }

    void viewDidLoad() override;
    void viewWillAppearOnce(bool animated) override;

protected:
    void fetchRooms(std::int64_t offset, RoomsReply done) override;
    void fillCell(OVPluTvListCell& cell, const Ref<NSObject>& room) override;
    std::string roomPageURL(const Ref<NSObject>& room) override;
    std::string roomName(const Ref<NSObject>& room) override;
    std::int32_t platformKind() const override { return 0; }
    void didApplyRooms(bool refreshEmpty) override;

private:
    Ref<OVPlutvDataRsp> plutvRsp_;
};
