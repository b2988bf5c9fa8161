/*
 * Fills the video tile from either of two room models, taking the cover and the title from
 * whichever is given. A null room, or a PLU room without a channel, gives empty text instead of a
 * failed access.
 */
#include "news/OVPluTvListCell.h"

#include "6_util/UIColor+HexString.h"
#include "core/ClassRegistry.h"
#include "news/OVDouyuDataModel.h"
#include "news/OVPlutvDataModel.h"
#include "uikit/UILabel.h"

OV_REGISTER_CLASS(OVPluTvListCell);

void OVPluTvListCell::didInit() {
    OVInfoVideoCell::didInit();
    labelInset_ = 3;
    labelGap_ = 3;
    infoLabel()->setTextColor(UIColor_HexString::colorWithHexString("0x333333"));
}

void OVPluTvListCell::setTvModel(const Ref<OVPlutvDataModel>& room) {
    tvModel_ = room;
    fill(room ? room->preview : std::string(), room && room->channel ? room->channel->status : std::string());
}

// The model of the other platform stays as it was, so the tile shows the room that was set last.
void OVPluTvListCell::setDouyuModel(const Ref<OVDouyuDataModel>& room) {
    douyuModel_ = room;
    fill(room ? room->room_src : std::string(), room ? room->room_name : std::string());
}
