/*
 * Turns the name of a reply class into the ModelClass value for that type. One table is built on
 * the first lookup and both public functions go through it; a name without a row gives an empty
 * ModelClass, not an error. OVTweetApiClient passes in the names that OVPostApiStatusCode returns
 * for a method code, so the strings here and the strings in that table have to agree letter by
 * letter.
 */
#include "community/OVPostReplyClasses.h"

#include <map>

#include "community/model/OVFollowReplyListApiModel.h"
#include "community/model/OVMatchModelRsp.h"
#include "community/model/OVMatchTodayModelRsp.h"
#include "community/model/OVPostBaseModel.h"
#include "community/model/OVPostCollectApiModel.h"
#include "community/model/OVPostCollectListApiModel.h"
#include "community/model/OVPostContentApiModel.h"
#include "community/model/OVPostListApiModel.h"
#include "community/model/OVPostLoginApiModel.h"
#include "community/model/OVPostMainModuleModelRsp.h"
#include "community/model/OVPostMainModuleRecommondModelRsp.h"
#include "community/model/OVPostMyCollectApiModel.h"
#include "community/model/OVPostRaiseModel.h"
#include "community/model/OVPostSendApiModel.h"
#include "community/model/OVTweetCommentModelRsp.h"
#include "community/model/OVTweetDetailModelRsp.h"
#include "community/model/OVTweetGiftModelRsp.h"
#include "community/model/OVTweetGiftOtherSendCharmOrderModelRsp.h"
#include "community/model/OVTweetGiftOtherSendOrderDetailModelRsp.h"
#include "community/model/OVTweetGiftOtherSendOrderModelRsp.h"
#include "community/model/OVTweetHostModelRsp.h"
#include "community/model/OVTweetMainHostModelRsp.h"
#include "community/model/OVTweetMessageNoReadOfDynamicModelRsp.h"
#include "community/model/OVTweetMessageOfAtMeBoardModelRsp.h"
#include "community/model/OVTweetMessageOfBoardCommentModelRsp.h"
#include "community/model/OVTweetMessageOfSendGiftModelRsp.h"
#include "community/model/OVTweetMessageOfSystemBoardModelRsp.h"
#include "community/model/OVTweetMessageOfSystemSendGiftModelRsp.h"
#include "community/model/OVTweetMessageOfUpdateModelRsp.h"
#include "community/model/OVTweetPraiseModelRsp.h"
#include "community/model/OVTweetStoreModelRsp.h"
#include "community/model/OVTweetUserAttentionModelRsp.h"
#include "community/model/OVTweetUserAttentionTeamModelRsp.h"
#include "community/model/OVTweetUserDynamicModelRsp.h"
#include "community/model/OVTweetUserFansModelRsp.h"
#include "community/model/OVTweetUserFollowTypeModel.h"
#include "community/model/OVTweetUserHomeModelRsp.h"
#include "community/model/OVUserMedalModelApi.h"
#include "community/model/OVUserMedalModelBatchApi.h"
#include "community/model/OVBattleHonorModelRsp.h"
#include "community/model/OVBattleInfoModelRsp.h"
#include "community/model/OVBattleMemberModelRsp.h"
#include "community/model/OVBattleModelRsp.h"
#include "gamedata/OVGameRoleInfoApiModel.h"
#include "community/model/OVGiftUserPropertyModelRsp.h"
#include "community/model/OVMessageNoReadCountModelRsp.h"
#include "network/mapping/ModelClass.h"

namespace {
// The table is a function-local static, so it exists from the first call on, even when that call
// comes from another static initialiser. C++ guarantees that its initialisation runs once when
// several threads arrive together, and since the map is const afterwards, later lookups only read
// it. The comparator std::less<> lets find take a string_view directly, without building a
// std::string for each lookup.
const std::map<std::string, ModelClass, std::less<>>& table() {
    // Each row repeats a type name as text and as a template argument. The compiler checks the
    // argument but not the text: a misspelt key still builds, and the lookup then misses, so the
    // reply is handled as if it had no class. A repeated key would also go unnoticed, as the map
    // keeps just one of the rows. To add a class, include its header above, add a row here, and
    // use the same spelling wherever the name is handed to classNamed.
    static const std::map<std::string, ModelClass, std::less<>> classes{
        {"OVPostBaseModel", ModelClass::of<OVPostBaseModel>()},
        {"OVTweetUserHomeModelRsp", ModelClass::of<OVTweetUserHomeModelRsp>()},
        {"OVTweetUserDynamicModelRsp", ModelClass::of<OVTweetUserDynamicModelRsp>()},
        {"OVTweetHostModelRsp", ModelClass::of<OVTweetHostModelRsp>()},
        {"OVTweetMainHostModelRsp", ModelClass::of<OVTweetMainHostModelRsp>()},
        {"OVTweetPraiseModelRsp", ModelClass::of<OVTweetPraiseModelRsp>()},
        {"OVTweetDetailModelRsp", ModelClass::of<OVTweetDetailModelRsp>()},
        {"OVTweetUserAttentionModelRsp", ModelClass::of<OVTweetUserAttentionModelRsp>()},
        {"OVTweetUserAttentionTeamModelRsp", ModelClass::of<OVTweetUserAttentionTeamModelRsp>()},
        {"OVTweetUserFansModelRsp", ModelClass::of<OVTweetUserFansModelRsp>()},
        {"OVTweetUserFollowTypeModel", ModelClass::of<OVTweetUserFollowTypeModel>()},
        {"OVTweetCommentModelRsp", ModelClass::of<OVTweetCommentModelRsp>()},
        {"OVTweetStoreModelRsp", ModelClass::of<OVTweetStoreModelRsp>()},
        {"OVTweetMessageNoReadOfDynamicModelRsp", ModelClass::of<OVTweetMessageNoReadOfDynamicModelRsp>()},
        {"OVTweetMessageOfSystemBoardModelRsp", ModelClass::of<OVTweetMessageOfSystemBoardModelRsp>()},
        {"OVTweetMessageOfBoardCommentModelRsp", ModelClass::of<OVTweetMessageOfBoardCommentModelRsp>()},
        {"OVTweetMessageOfSystemSendGiftModelRsp", ModelClass::of<OVTweetMessageOfSystemSendGiftModelRsp>()},
        {"OVTweetMessageOfSendGiftModelRsp", ModelClass::of<OVTweetMessageOfSendGiftModelRsp>()},
        {"OVTweetMessageOfUpdateModelRsp", ModelClass::of<OVTweetMessageOfUpdateModelRsp>()},
        {"OVMessageNoReadCountModelRsp", ModelClass::of<OVMessageNoReadCountModelRsp>()},
        {"OVTweetMessageOfAtMeBoardModelRsp", ModelClass::of<OVTweetMessageOfAtMeBoardModelRsp>()},
        {"OVTweetGiftModelRsp", ModelClass::of<OVTweetGiftModelRsp>()},
        {"OVTweetGiftOtherSendOrderModelRsp", ModelClass::of<OVTweetGiftOtherSendOrderModelRsp>()},
        {"OVTweetGiftOtherSendOrderDetailModelRsp", ModelClass::of<OVTweetGiftOtherSendOrderDetailModelRsp>()},
        {"OVTweetGiftOtherSendCharmOrderModelRsp", ModelClass::of<OVTweetGiftOtherSendCharmOrderModelRsp>()},
        {"OVGiftUserPropertyModelRsp", ModelClass::of<OVGiftUserPropertyModelRsp>()},
        {"OVBattleModelRsp", ModelClass::of<OVBattleModelRsp>()},
        {"OVBattleInfoModelRsp", ModelClass::of<OVBattleInfoModelRsp>()},
        {"OVBattleMemberModelRsp", ModelClass::of<OVBattleMemberModelRsp>()},
        {"OVBattleHonorModelRsp", ModelClass::of<OVBattleHonorModelRsp>()},
        {"OVMatchModelRsp", ModelClass::of<OVMatchModelRsp>()},
        {"OVMatchTodayModelRsp", ModelClass::of<OVMatchTodayModelRsp>()},
        {"OVPostListApiModel", ModelClass::of<OVPostListApiModel>()},
        {"OVPostContentApiModel", ModelClass::of<OVPostContentApiModel>()},
        {"OVFollowReplyListApiModel", ModelClass::of<OVFollowReplyListApiModel>()},
        {"OVPostMyCollectApiModel", ModelClass::of<OVPostMyCollectApiModel>()},
        {"OVPostSendApiModel", ModelClass::of<OVPostSendApiModel>()},
        {"OVPostCollectApiModel", ModelClass::of<OVPostCollectApiModel>()},
        {"OVPostRaiseModel", ModelClass::of<OVPostRaiseModel>()},
        {"OVPostCollectListApiModel", ModelClass::of<OVPostCollectListApiModel>()},
        {"OVPostMainModuleModelRsp", ModelClass::of<OVPostMainModuleModelRsp>()},
        {"OVPostMainModuleRecommondModelRsp", ModelClass::of<OVPostMainModuleRecommondModelRsp>()},
        {"OVUserMedalModelApi", ModelClass::of<OVUserMedalModelApi>()},
        {"OVUserMedalModelBatchApi", ModelClass::of<OVUserMedalModelBatchApi>()},
        {"OVPostLoginApiModel", ModelClass::of<OVPostLoginApiModel>()},
        {"OVGameRoleInfoApiModel", ModelClass::of<OVGameRoleInfoApiModel>()},
    };
    return classes;
}
}  // namespace

// The match is exact and case-sensitive: "OVPostBaseModel" finds its row, while "ovpostbasemodel"
// or a name with a trailing space gives the empty ModelClass. A miss is not logged or reported, so
// a caller that needs a class has to test the result first.
ModelClass OVPostReplyClasses::classNamed(std::string_view name) {
    const auto& classes = table();
    // find is used because the map is const and a miss must not add a row, which operator[] would
    // do on a mutable map.
    const auto it = classes.find(name);
    // The ModelClass is returned by value, so the caller holds no reference into the table.
    return it == classes.end() ? ModelClass() : it->second;
}

// Goes through the same lookup as classNamed, so the two cannot disagree about a name. The answer
// is ModelClass's own conversion to bool, not a separate search for the key. When the class itself
// is needed, call classNamed once and test its result instead of searching twice.
bool OVPostReplyClasses::hasClass(std::string_view name) { return static_cast<bool>(classNamed(name)); }
