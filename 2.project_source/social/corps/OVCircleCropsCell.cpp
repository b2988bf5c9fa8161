#include "social/corps/OVCircleCropsCell.h"

#include "esports/model/OVEsportClanModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "uikit/UICollectionView.h"
#include "uikit/UICollectionViewCell.h"

OVCircleCropsCell::~OVCircleCropsCell() = default;
void OVCircleCropsCell::setupLayout() {}
void OVCircleCropsCell::setClanInfoWtihClan(const Ref<OVEsportClanModel>&, bool, bool) {}
void OVCircleCropsCell::setClanInfoWtihTeam(const Ref<OVEsportTeamModel>&, bool) {}
void OVCircleCropsCell::setIsMyHomeCollege(bool, const Ref<OVEsportClanModel>&) {}
double OVCircleCropsCell::cellHeightWithMyselfTeamInfo(const Ref<OVEsportClanModel>&) { return 0; }
double OVCircleCropsCell::cellHeightWithTeamInfo(const Ref<OVEsportTeamModel>&) { return 0; }
double OVCircleCropsCell::cellHeightWithClanInfo(const Ref<OVEsportClanModel>&) { return 0; }
Ref<OVEsportClanModel> OVCircleCropsCell::clanModelWithTeamModel(const Ref<OVEsportTeamModel>&) const {
    return New<OVEsportClanModel>();
}
void OVCircleCropsCell::loadTeamMembersWithTeamId(const std::string&) {}
void OVCircleCropsCell::sortAvatarsWithMembers(std::vector<Ref<OVEsportUserModel>>, bool) {}
void OVCircleCropsCell::applyForTeam() {}
void OVCircleCropsCell::tapForTeam() {}
NSInteger OVCircleCropsCell::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    return static_cast<NSInteger>(avatars_.size());
}
Ref<UICollectionViewCell> OVCircleCropsCell::collectionViewCellForItemAtIndexPath(UICollectionView&,
                                                                                  const NSIndexPath&) {
    return New<UICollectionViewCell>();
}
void OVCircleCropsCell::collectionViewDidSelectItemAtIndexPath(UICollectionView&, const NSIndexPath&) {}
