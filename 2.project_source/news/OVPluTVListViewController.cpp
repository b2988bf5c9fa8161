/*
 * Supplies the PLU side of the live room list, while the base class runs the list itself.
 * fetchRooms gets a page from OVPluApiClient and hands its rooms to the base as plain NSObject
 * references. The other hooks cast a room back to OVPlutvDataModel, so an object of another type
 * gives an empty address or name.
 */
#include "news/OVPluTVListViewController.h"

#include "core/ClassRegistry.h"
#include "hud/OVHudUtil.h"
#include "news/OVPluApiClient.h"
#include "news/OVPluTvListCell.h"
#include "news/OVPlutvDataRsp.h"

OV_REGISTER_CLASS(OVPluTVListViewController);

void OVPluTVListViewController::viewDidLoad() {
    OVLiveRoomListViewController::viewDidLoad();
    setTitle("苍穹TV");
}

void OVPluTVListViewController::viewWillAppearOnce(bool animated) {
    OVLiveRoomListViewController::viewWillAppearOnce(animated);
    beginingRefresh();
}

void OVPluTVListViewController::fetchRooms(std::int64_t offset, RoomsReply done) {
    // The weak reference keeps a pending request from holding the page alive. If the page is gone,
    // only storing the reply is skipped; done is still called.
    Weak<OVPluTVListViewController> weak = weakSelf<OVPluTVListViewController>();
    OVPluApiClient::getPluTVListWithOffset(
        offset, kRoomPageSize,
        [weak, done](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto rsp = as<OVPlutvDataRsp>(reply);
            if (auto self = weak.lock(); self && rsp) self->plutvRsp_ = rsp;
            std::vector<Ref<NSObject>> rooms;
            if (rsp) {
                for (const auto& room : rsp->items) {
                    // Null entries are dropped here, so the base list receives real rooms only.
                    if (room) rooms.push_back(room);
                }
            }
            // A reply of another type still passes true first, but with no rooms and false at the
            // end; a failed request passes false for both.
            done(true, std::move(rooms), rsp != nullptr);
        },
        [done](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) { done(false, {}, false); });
}

void OVPluTVListViewController::fillCell(OVPluTvListCell& cell, const Ref<NSObject>& room) {
    cell.setTvModel(as<OVPlutvDataModel>(room));
}

std::string OVPluTVListViewController::roomPageURL(const Ref<NSObject>& room) {
    auto plu = as<OVPlutvDataModel>(room);
    return plu && plu->channel ? plu->channel->url : std::string();
}

std::string OVPluTVListViewController::roomName(const Ref<NSObject>& room) {
    auto plu = as<OVPlutvDataModel>(room);
    return plu && plu->channel ? plu->channel->name : std::string();
}

void OVPluTVListViewController::didApplyRooms(bool refreshEmpty) {
    if (refreshEmpty) OVHudUtil::showText(kNoMoreText);
}
