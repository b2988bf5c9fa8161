#pragma once
// "添加新成员": the people a user follows, grouped under the pinyin initial of
// their nicknames with an alphabet index, each with "邀请组队"; the search bar
// on top suggests searches over all users or the game accounts of one realm,
// which open the member search.
#include <cstdint>
#include <string>
#include <vector>

#include "list/OVBaseMoreViewController.h"

class OVEsportTeamModel;

class OVCorpsAddMemberVC : public OVBaseMoreViewController {
public:
    std::int64_t uid() const { return uid_; }
    void setUid(std::int64_t uid) { uid_ = uid; }
    const Ref<OVEsportTeamModel>& teamModel() const { return teamModel_; }
    void setTeamModel(const Ref<OVEsportTeamModel>& team) { teamModel_ = team; }

    void viewDidLoad() override;

private:
    std::int64_t uid_ = 0;
    Ref<OVEsportTeamModel> teamModel_;
};
