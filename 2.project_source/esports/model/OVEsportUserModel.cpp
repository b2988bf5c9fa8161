/*
 * Supplies the field selections for player queries, keeps a player's team list in order and maps
 * user replies. The three selections differ in how much of a person they ask for: a list row, the
 * signed-in user's own profile, or another player's page. All feed the same mapping(), so a member
 * whose key was not selected gets no value from that reply. A new personal field therefore belongs
 * in fullProfileSelection() alone.
 */
#include "esports/model/OVEsportUserModel.h"

#include <algorithm>

#include "esports/model/OVEsportCityModel.h"
#include "esports/model/OVEsportClanModel.h"
#include "esports/model/OVEsportUniversityModel.h"
#include "esports/model/OVEsportUserAttendingGameModel.h"
#include "foundation/GraphQLText.h"
#include "network/mapping/ModelMapping.h"

// The text brings its own outer braces, so a caller puts it straight after a field and its
// arguments. The nested user and members are cut down to their id.
const char* OVEsportUserModel::playerListSelection() {
    // Other players: only what their rows show; no ids, names or cards of the person, no exact position (the
    // rows show the coarse `location`).
    return "{id,uid,name,avatar,earning,account,rateOfReturn,sex,section, isAdmin,homePage,signature,"
           "latestLoginTime,avgKill,winRate,adeptHero,adeptPosition,location "
           "team {id,name,status } attendingUnprofessionalGame{ id team { id name members{ id } membersSize } "
           "user { id } UnprofessionalGame{ title id } } teams{id,name,logo,description,status,section,winRate, "
           "avgKill,uid,members {id,name,avatar},glory { dateTime,title,rank},membersSize} }";
}

const char* OVEsportUserModel::fullProfileSelection() {
    // Adjacent literals join without a gap, so each piece needs a comma or space at the seam.
    // GraphQL treats commas like blanks, which makes "IDNumber realName" two fields and lets
    // "avatar,}" pass.
    return "{id,token,uid,openid,name,avatar,earning,account,rateOfReturn,sex, isAdmin,email,telephone,avatar,"
           "section,zk, signature,longitude,latitude,latestLoginTime,IDNumber realName,birthday,stuCard,AIDCard,"
           "BIDCard,avgKill,winRate,adeptHero,adeptPosition,soulGold city {id,name,quanPin,jianPin,isHot} "
           "university {id,name,quanPin,jianPin} team {id,name,status,logo,description,slogen,section,"
           "members{id,name,uid,avatar},leader{id,name,uid,avatar,}} teams{id,name,logo,description,status,"
           "section,winRate, avgKill,uid,slogen,glory { dateTime,title,rank},members{id,name,uid,avatar},"
           "membersSize,leader{id,name,uid,avatar,}} }";
}

// Matches fullProfileSelection() in its team, teams, city and university parts, so a change to
// those usually concerns both. Besides the items named below it leaves out token, email,
// telephone, zk, birthday, IDNumber and both ID card fields.
const char* OVEsportUserModel::publicProfileSelection() {
    // Another player: what the pages show; never the legal name, student card, open id or exact position.
    return "{id,uid,name,avatar,earning,account,rateOfReturn,sex, isAdmin,avatar,"
           "section, signature,latestLoginTime,"
           "avgKill,winRate,adeptHero,adeptPosition,soulGold city {id,name,quanPin,jianPin,isHot} "
           "university {id,name,quanPin,jianPin} team {id,name,status,logo,description,slogen,section,"
           "members{id,name,uid,avatar},leader{id,name,uid,avatar,}} teams{id,name,logo,description,status,"
           "section,winRate, avgKill,uid,slogen,glory { dateTime,title,rank},members{id,name,uid,avatar},"
           "membersSize,leader{id,name,uid,avatar,}} }";
}

std::string OVEsportUserModel::getQueryStringForLocalUserWithKeyWord(const std::string& keyWord,
                                                                    std::int64_t offset, std::int64_t limit) {
    // The last brace closes the query itself, as playerListSelection() has already closed its own.
    return "{users(key:" + graphql::str(keyWord) + ",offset:" + graphql::integer(offset) +
           ",limit:" + graphql::integer(limit) + ") " + playerListSelection() + "}";
}

void OVEsportUserModel::removeTeamsItemWithClanId(const std::string& clanId) {
    // Null entries are passed over before clanId is read.
    const auto it = std::find_if(teams.begin(), teams.end(),
                                 [&](const Ref<OVEsportClanModel>& team) { return team && team->clanId == clanId; });
    // end() means no match, and erasing it would be undefined behaviour.
    if (it != teams.end()) teams.erase(it);
}

void OVEsportUserModel::addTeamsItemWithClan(const Ref<OVEsportClanModel>& clan) {
    // A null team is ignored, since its clanId is read next.
    if (!clan) return;
    // Removal comes before the append, otherwise the search could find the new entry. With teams
    // A, B, C, adding B gives A, C, B, and the object passed in takes the place of the old one.
    removeTeamsItemWithClanId(clan->clanId);
    teams.push_back(clan);
}

// Several keys differ from their members: "id" is userId, "team" is clan, "AIDCard" is
// frontIDCard, "BIDCard" is reversIDCard and "IDNumber" is idNumber. Renaming a member must leave
// its key alone.
const ModelMapping<OVEsportUserModel>& OVEsportUserModel::mapping() {
    using M = OVEsportUserModel;
    // Built on the first call and shared by later ones. Balances, times and section request 0 for
    // null, sex requests -1, and zk, realName and telephone request empty text.
    static const auto table = ModelMapping<M>()
                                  .field("id", &M::userId)
                                  .field("name", &M::name)
                                  .field("token", &M::token)
                                  .field("account", &M::account, NullMapping::AsZero)
                                  .field("earning", &M::earning, NullMapping::AsZero)
                                  .field("avatar", &M::avatar)
                                  .field("uid", &M::uid, NullMapping::AsZero)
                                  .field("rateOfReturn", &M::rateOfReturn, NullMapping::AsZero)
                                  .field("sex", &M::sex, NullMapping::AsMinusOne)
                                  .field("isAdmin", &M::isAdmin)
                                  .field("email", &M::email)
                                  .field("homePage", &M::homePage)
                                  .field("zk", &M::zk, NullMapping::NullTextAsEmpty)
                                  .field("signature", &M::signature)
                                  .field("longitude", &M::longitude)
                                  .field("latitude", &M::latitude)
                                  .field("latestLoginTime", &M::latestLoginTime, NullMapping::AsZero)
                                  .field("realName", &M::realName, NullMapping::NullTextAsEmpty)
                                  .field("birthday", &M::birthday, NullMapping::AsZero)
                                  .field("stuCard", &M::stuCard)
                                  .field("AIDCard", &M::frontIDCard)
                                  .field("BIDCard", &M::reversIDCard)
                                  .field("adeptHero", &M::adeptHero)
                                  .field("adeptPosition", &M::adeptPosition)
                                  .field("section", &M::section, NullMapping::AsZero)
                                  .field("team", &M::clan)
                                  .field("city", &M::city)
                                  .field("university", &M::university)
                                  .field("telephone", &M::telephone, NullMapping::NullTextAsEmpty)
                                  .field("location", &M::location)
                                  .field("soulGold", &M::soulGold, NullMapping::AsZero)
                                  .field("teams", &M::teams)
                                  .field("attendingUnprofessionalGame", &M::attendingUnprofessionalGame)
                                  .field("IDNumber", &M::idNumber);
    return table;
}
