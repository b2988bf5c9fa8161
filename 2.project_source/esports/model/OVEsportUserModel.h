#pragma once
// A player of the esports server: account, balances, profile and teams.
#include <cstdint>
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "core/Value.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportCityModel;
class OVEsportClanModel;
class OVEsportUniversityModel;
class OVEsportUserAttendingGameModel;

class OVEsportUserModel : public NSObject {
public:
    std::string userId;
    std::string name;
    std::string token;
    std::int64_t account = 0;
    std::int64_t earning = 0;
    std::string avatar;
    std::int64_t uid = 0;
    float rateOfReturn = 0;
    std::int64_t sex = 0;
    std::string isAdmin;
    std::string email;
    std::string homePage;
    std::string zk;
    std::string signature;
    std::string longitude;
    std::string latitude;
    std::int64_t latestLoginTime = 0;
    std::string realName;
    std::int64_t birthday = 0;
    std::string stuCard;
    std::string frontIDCard;
    std::string reversIDCard;
    std::string adeptHero;
    std::string adeptPosition;
    std::int64_t section = 0;
    Ref<OVEsportClanModel> clan;
    Ref<OVEsportCityModel> city;
    Ref<OVEsportUniversityModel> university;
    std::string telephone;
    std::vector<Value> location;
    std::int64_t soulGold = 0;
    std::vector<Ref<OVEsportClanModel>> teams;
    std::vector<Ref<OVEsportUserAttendingGameModel>> attendingUnprofessionalGame;
    std::string idNumber;

    // Removes the first team whose clanId is `clanId`; the list stays as it
    // was when none matches.
    void removeTeamsItemWithClanId(const std::string& clanId);
    // Moves (or adds) the team to the end of the list, without doubling it.
    void addTeamsItemWithClan(const Ref<OVEsportClanModel>& clan);

    // The whole "users" query of a keyword search.
    static std::string getQueryStringForLocalUserWithKeyWord(const std::string& keyWord, std::int64_t offset,
                                                             std::int64_t limit);
    // The fields every player list selects (no ID cards, ID number, birthday,
    // telephone, e-mail or IM number, no other player's token).
    static const char* playerListSelection();
    // The fields of the signed-in user's own full profile.
    static const char* fullProfileSelection();
    // The full profile of another player: without the private fields.
    static const char* publicProfileSelection();

    static const ModelMapping<OVEsportUserModel>& mapping();
};
