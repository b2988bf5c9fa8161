#include "social/nearby/OVLocalFriendsCell.h"

#include "esports/model/OVEsportMatchDetailModel.h"
#include "esports/model/OVEsportUserModel.h"

OVLocalFriendsCell::OVLocalFriendsCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : OVBaseCell(style, reuseIdentifier) {}

double OVLocalFriendsCell::cellHeightWithModel(const Ref<OVEsportUserModel>&, bool) { return 86; }
void OVLocalFriendsCell::showFollTypeWithType(std::int32_t type) { type_ = type; }
void OVLocalFriendsCell::showInfoWithUserModel(const Ref<OVEsportUserModel>& user, bool isJoinMatch) {
    showInfoWithUserModel(user, false, isJoinMatch);
}
void OVLocalFriendsCell::showInfoWithUserModel(const Ref<OVEsportUserModel>& user, bool, bool) { user_ = user; }
void OVLocalFriendsCell::showMetaInfo(const std::vector<std::int64_t>&) {}
void OVLocalFriendsCell::setIsFromCollegs(bool) {}
void OVLocalFriendsCell::tapEachImg() {}
void OVLocalFriendsCell::tapGameLabel() {}
void OVLocalFriendsCell::setupLayout() {}
