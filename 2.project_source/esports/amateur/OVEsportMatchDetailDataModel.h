#pragma once
// What the amateur match detail page has loaded for one match, turned into
// the table's sections. Every input setter rebuilds all sections, so the page
// only sets inputs and reloads. Per play date it keeps the enrolled teams and
// their count already loaded, so switching dates needs no second request.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "core/Value.h"

class OVEsportGuessCommentModel;
class OVEsportMatchDayJoinClanModel;
class OVEsportMatchDetailCellModel;
class OVEsportMatchDetailModel;
class OVEsportMatchJoinUserModel;
class OVEsportMatchMyJoinClanModelDataRsp;
class OVInformationModel;

class OVEsportMatchDetailDataModel : public NSObject {
public:
    using Section = std::vector<Ref<OVEsportMatchDetailCellModel>>;
    using JoinClans = std::vector<Ref<OVEsportMatchDayJoinClanModel>>;
    // Medal ids of commenters by the commenter's uid as decimal text.
    using MedalDic = std::map<std::string, std::vector<std::int64_t>>;

    // "M月d日 HH:mm" in the device's zone.
    static std::string startTimeText(double unixSeconds);

    const Ref<OVEsportMatchDetailModel>& matchDetail() const { return matchDetail_; }
    void setMatchDetail(const Ref<OVEsportMatchDetailModel>& match);
    const std::vector<Ref<OVInformationModel>>& matchNews() const { return matchNews_; }
    void setMatchNews(const std::vector<Ref<OVInformationModel>>& news);
    const std::vector<Ref<OVEsportGuessCommentModel>>& dataComment() const { return dataComment_; }
    void setDataComment(const std::vector<Ref<OVEsportGuessCommentModel>>& comments);
    const Ref<OVEsportMatchMyJoinClanModelDataRsp>& myJoinClan() const { return myJoinClan_; }
    void setMyJoinClan(const Ref<OVEsportMatchMyJoinClanModelDataRsp>& mine);
    // True when the signed-in player has a team enrolled in the match.
    bool hasMyTeam() const;
    const std::vector<Ref<OVEsportMatchJoinUserModel>>& joinUsers() const { return joinUsers_; }
    void setJoinUsers(const std::vector<Ref<OVEsportMatchJoinUserModel>>& users);

    // Teams of the selected date; nullopt while that date is not loaded. A
    // list given while a date is selected is cached with the current count.
    const std::optional<JoinClans>& joinClans() const { return joinClans_; }
    void setJoinClans(std::optional<JoinClans> clans);
    // Plain accessors: no rebuild.
    std::int64_t alreadyJoinClanNum() const { return alreadyJoinClanNum_; }
    void setAlreadyJoinClanNum(std::int64_t count) { alreadyJoinClanNum_ = count; }
    const MedalDic& medalDic() const { return medalDic_; }
    void setMedalDic(const MedalDic& medals) { medalDic_ = medals; }

    // The selected entry of the play-date list (null when none); setting it
    // restores that date's cached teams and count.
    const Value& selectedPlayTime() const { return selectedPlayTime_; }
    void setSelectedPlayTime(const Value& playTime);
    // The "playTime" text of the selected date, or the empty text.
    std::string seletedTime() const;

    const std::vector<Section>& dataArray() const { return dataArray_; }
    const std::map<std::string, JoinClans>& joinClansCache() const { return joinClansCache_; }
    const std::map<std::string, std::int64_t>& joinClanNumCache() const { return joinClanNumCache_; }

    void refreDataArray();

private:
    Section introSection() const;
    Section basicInfoSection() const;
    Section enrolmentSection();
    Section rewardSection() const;
    Section commentSection() const;

    Ref<OVEsportMatchDetailModel> matchDetail_;
    std::vector<Ref<OVInformationModel>> matchNews_;
    Ref<OVEsportMatchMyJoinClanModelDataRsp> myJoinClan_;
    std::int64_t alreadyJoinClanNum_ = 0;
    std::optional<JoinClans> joinClans_;
    std::vector<Ref<OVEsportMatchJoinUserModel>> joinUsers_;
    std::vector<Ref<OVEsportGuessCommentModel>> dataComment_;
    MedalDic medalDic_;
    Value selectedPlayTime_;
    std::vector<Section> dataArray_;
    std::map<std::string, JoinClans> joinClansCache_;
    std::map<std::string, std::int64_t> joinClanNumCache_;
};
