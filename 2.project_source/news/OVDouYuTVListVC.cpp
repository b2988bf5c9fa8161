/*
 * Supplies the DouYu parts of a shared room-list page: the request, the cell filling, and each
 * room's address and name. The base class handles rooms as plain objects, so every hook casts back
 * to OVDouyuDataModel. Loading starts in viewDidLoad, fetchRooms hands its result to the callback,
 * and both outcomes end in the same empty-state check.
 */
#include "news/OVDouYuTVListVC.h"

#include "6_util/NSBundle+Orvyn.h"
#include "core/ClassRegistry.h"
#include "news/OVDouyuDataModelRsp.h"
#include "news/OVPluApiClient.h"
#include "news/OVPluTvListCell.h"
#include "uikit/UICollectionView.h"
#include "uikit/UILabel.h"
#include "widgets/OVPersonalNoneTweetView.h"

OV_REGISTER_CLASS(OVDouYuTVListVC);

Ref<OVPersonalNoneTweetView> OVDouYuTVListVC::noneDataView() {
    // Created on first need, with the view's bounds at that moment.
    if (!noneDataView_) {
        noneDataView_ = New<OVPersonalNoneTweetView>(view()->bounds());
        noneDataView_->tip1()->setText(NSBundle_Orvyn::ovLocalizedString("TV_list_nonedata"));
    }
    return noneDataView_;
}

void OVDouYuTVListVC::viewDidLoad() {
    OVLiveRoomListViewController::viewDidLoad();
    beginingRefresh();
}

void OVDouYuTVListVC::fetchRooms(std::int64_t offset, RoomsReply done) {
    OVPluApiClient::getDouyuTVListWithOffset(
        offset, kRoomPageSize,
        [done](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            // A reply of another type gives null: the request still counts as done, but with no
            // rooms and a false last argument. Null entries are dropped, so the list holds real
            // rooms only.
            auto rsp = as<OVDouyuDataModelRsp>(reply);
            std::vector<Ref<NSObject>> rooms;
            if (rsp) {
                for (const auto& room : rsp->data) {
                    if (room) rooms.push_back(room);
                }
            }
            done(true, std::move(rooms), rsp != nullptr);
        },
        [done](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) { done(false, {}, false); });
}

void OVDouYuTVListVC::fillCell(OVPluTvListCell& cell, const Ref<NSObject>& room) {
    cell.setDouyuModel(as<OVDouyuDataModel>(room));
}

std::string OVDouYuTVListVC::roomPageURL(const Ref<NSObject>& room) {
    auto douyu = as<OVDouyuDataModel>(room);
    // An object that is not a DouYu room gives an empty address.
    return douyu ? OVPluApiClient::douyuRoomPageURL(douyu->room_id) : std::string();
}

std::string OVDouYuTVListVC::roomName(const Ref<NSObject>& room) {
    auto douyu = as<OVDouyuDataModel>(room);
    return douyu ? douyu->room_name : std::string();
}

void OVDouYuTVListVC::showEmptyStateIfNeeded() {
    // Only the list decides, so a failed request that leaves rooms in place does not bring up the
    // empty state. The background view is cleared again once there are rooms.
    collectionView()->setBackgroundView(dataArray().empty() ? Ref<UIView>(noneDataView()) : nullptr);
}

void OVDouYuTVListVC::didApplyRooms(bool) { showEmptyStateIfNeeded(); }

void OVDouYuTVListVC::didFail() { showEmptyStateIfNeeded(); }
