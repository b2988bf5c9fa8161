#pragma once
// The DouYu platform's live rooms (the TV tab's third page); the first load
// starts when the view loads, and a tap on its menu title refreshes it. An
// empty list shows the empty state.
#include "news/OVInfoChannelPage.h"
#include "news/OVLiveRoomListViewController.h"

class OVPersonalNoneTweetView;

class OVDouYuTVListVC : public OVLiveRoomListViewController, public OVInfoChannelPage {
public:
    Ref<OVPersonalNoneTweetView> noneDataView();

    void viewDidLoad() override;
    // The TV menu hands no code to this page.
    void setInformationCode(const std::string&) override {}
    void controllerViewScrollToShow() override {}
    void controllerViewForceUpdate() override { beginingRefresh(); }

protected:
    void fetchRooms(std::int64_t offset, RoomsReply done) override;
    void fillCell(OVPluTvListCell& cell, const Ref<NSObject>& room) override;
    std::string roomPageURL(const Ref<NSObject>& room) override;
    std::string roomName(const Ref<NSObject>& room) override;
    std::int32_t platformKind() const override { return 1; }
    void didApplyRooms(bool refreshEmpty) override;
    void didFail() override;

private:
    void showEmptyStateIfNeeded();

    Ref<OVPersonalNoneTweetView> noneDataView_;
};
