// The record, reply and role answers as the mapper reads them: key names and
// case, dotted paths, nested models, raw code lists, strict kinds and caps.
#include <gtest/gtest.h>

#include "core/JsonReader.h"
#include "gamedata/OVDataInGameRsp.h"
#include "gamedata/OVGainsProfileRsp.h"
#include "gamedata/OVGameRoleInfoApiModel.h"
#include "gamedata/OVHeroSkinQueryRsp.h"
#include "gamedata/OVHistoryGainsRsp.h"
#include "gamedata/OVMyHeroQueryRsp.h"
#include "gamedata/OVNormalUseHeroRsp.h"
#include "gamedata/OVProfileAndHistoryRsp.h"
#include "gamedata/OVProfileAndHistoryScoresRsp.h"
#include "gamedata/OVRPGDataRsp.h"
#include "network/mapping/ModelMapper.h"
#include "network/mapping/ModelMapping.h"

namespace {

// Null stands for two different failures: text that is not JSON, and JSON the mapper refuses. A
// test that expects null must therefore pass well-formed JSON, or it would pass without reaching
// the mapper.
template <class M>
Ref<M> mapRecord(const std::string& json) {
    auto parsed = JsonReader::parse(json);
    if (!parsed) return nullptr;
    return ModelMapper::modelOfClass<M>(*parsed);
}

TEST(RecordAnswers, ProfileAndHistoryMapsItsParts) {
    // The second score and the second game leave out most keys on purpose. A missing key does not
    // refuse the entry; the field keeps its default, as heroModel does with 0 further down.
    auto rsp = mapRecord<OVProfileAndHistoryRsp>(R"({"code":0,"data":{
        "profile":{"NickName":"夜行者","Level":30,"Lookface":11001131,"VipLevel":6,"Money":1,"Rmb":2,"PVEMoney":3},
        "scores":[{"GameMode":1101,"TotalGames":35,"WonGames":21,"Score":1500,"MVP":4},{"GameMode":1116,"Score":88}],
        "history":[{"Id":7,"HeroModel":3,"GameTime":201612311530,"EQ6":44,"EvaluateState":5},{"HeroMode":9}],
        "legions":["雾隐","灯塔"],"clans":["北辰"]}})");
    ASSERT_TRUE(rsp);
    ASSERT_TRUE(rsp->data && rsp->data->profile);
    EXPECT_EQ(rsp->data->profile->NickName, "夜行者");
    EXPECT_EQ(rsp->data->profile->PVEMoney, 3);
    ASSERT_EQ(rsp->data->history.size(), 2u);
    EXPECT_EQ(rsp->data->history[0]->heroModel, 3);
    EXPECT_EQ(rsp->data->history[0]->gameTime, 201612311530);
    EXPECT_EQ(rsp->data->history[0]->eq6, 44);
    EXPECT_EQ(rsp->data->history[1]->heroModel, 0);  // "HeroMode" is not this model's key
    ASSERT_TRUE(rsp->data->scoresOfMode(1101));
    EXPECT_EQ(rsp->data->scoresOfMode(1101)->MVP, 4);
    // A mode the answer does not hold gives a null result, so callers must test it before reading
    // a score. 1116 was sent and 1106 was not.
    EXPECT_FALSE(rsp->data->scoresOfMode(1106));
    EXPECT_EQ(rsp->data->legions, (std::vector<std::string>{"雾隐", "灯塔"}));
    EXPECT_EQ(rsp->data->clans, (std::vector<std::string>{"北辰"}));
}

TEST(RecordAnswers, MissingPartsStayEmpty) {
    // An answer with a failure code and no data still maps. Callers have to look at data before
    // following it, because a non-null answer does not promise one.
    auto rsp = mapRecord<OVProfileAndHistoryRsp>(R"({"code":3})");
    ASSERT_TRUE(rsp);
    EXPECT_EQ(rsp->code, 3);
    EXPECT_FALSE(rsp->data);
}

TEST(RecordAnswers, WrongKindsFailTheWholeAnswer) {
    // Each text is valid JSON, so the refusal comes from mapping. The cases put text where an
    // object belongs, an object where the code belongs, an object for a list, a list for an
    // object, an object among plain strings, and a list at the root. A wrong kind deep inside,
    // such as in legions, takes the whole answer down and is not skipped.
    for (const char* json : {R"({"code":0,"data":"x"})", R"({"code":{},"data":{}})",
                             R"({"code":0,"data":{"history":{"Id":1}}})", R"({"code":0,"data":{"profile":[]}})",
                             R"({"code":0,"data":{"legions":[{"name":"x"}]}})", R"([1,2])"}) {
        EXPECT_FALSE(mapRecord<OVProfileAndHistoryRsp>(json)) << json;
    }
    EXPECT_FALSE(mapRecord<OVGainsProfileRsp>(R"({"code":0,"data":"text"})"));
}

TEST(RecordAnswers, ListsAreCapped) {
    std::string games, codes;
    // The comma goes before each entry except the first, since i is 0 there; a leading or trailing
    // comma would make the text invalid JSON.
    for (int i = 0; i < 150; ++i) games += std::string(i ? "," : "") + R"({"Id":)" + std::to_string(i) + "}";
    for (int i = 0; i < 1500; ++i) codes += std::string(i ? "," : "") + std::to_string(i);
    auto rsp = mapRecord<OVProfileAndHistoryRsp>(R"({"code":0,"data":{"history":[)" + games + "]}}");
    ASSERT_TRUE(rsp);
    ASSERT_EQ(rsp->data->history.size(), 100u);
    // Ids run from 0 to 149 and the last one kept is 99, so the cap cuts the tail and keeps the
    // order received.
    EXPECT_EQ(rsp->data->history.back()->id_, 99);
    auto heroes = mapRecord<OVMyHeroQueryRsp>(R"({"code":"0","heroList":[)" + codes + "]}");
    ASSERT_TRUE(heroes);
    // Lists of plain codes have their own, higher cap: 1500 codes are cut to 1000, while lists of
    // nested models stop at 100.
    EXPECT_EQ(heroes->heroList.size(), 1000u);
    auto history = mapRecord<OVHistoryGainsRsp>(R"({"code":"0","historyList":[)" + games + "]}");
    ASSERT_TRUE(history);
    EXPECT_EQ(history->historyList.size(), 100u);
}

TEST(RecordAnswers, PerModeAnswerAndRadarValues) {
    auto rsp = mapRecord<OVDataInGameRsp>(R"({"code":0,"data":{
        "radarData":{"MVP":0.5,"PD":1.5,"PJ":-0.2,"YL":1,"XS":0,"PY":0.25,"FH":0.75},
        "usedMostHeros":[{"HeroType":10003,"Amount":12,"Wins":7,"KHA":30,"SAA":40,"total":99}]}})");
    ASSERT_TRUE(rsp && rsp->data && rsp->data->radarData);
    // Values are clamped to the range 0 to 1 for the chart: PD 1.5 becomes 1 and PJ -0.2 becomes
    // 0, while those already in range pass unchanged. The expected list lines up with the key
    // order in the JSON above.
    EXPECT_EQ(rsp->data->radarData->chartValues(), (std::vector<double>{0.5, 1, 0, 1, 0, 0.25, 0.75}));
    ASSERT_EQ(rsp->data->usedMostHeros.size(), 1u);
    EXPECT_EQ(rsp->data->usedMostHeros[0]->total, 0);  // set by the page, never by the answer
    EXPECT_EQ(rsp->data->usedMostHeros[0]->wins, 7);
}

TEST(RecordAnswers, ScoresByModeCode) {
    // Here the mode codes are themselves the keys of the root object, with no code or data around
    // them. A mode left out of the answer gives a null member, as lfgd shows, so each one needs
    // its own test.
    auto rsp = mapRecord<OVProfileAndHistoryScoresRsp>(R"({"1101":{"Score":1},"1116":{"Score":3}})");
    ASSERT_TRUE(rsp);
    ASSERT_TRUE(rsp->clsz && rsp->rpg);
    EXPECT_FALSE(rsp->lfgd);
    EXPECT_EQ(rsp->rpg->Score, 3);
}

TEST(ReplyModels, ProfileRepliesWalkDottedPaths) {
    // The parts sit under data in the JSON but directly on the reply object, so the mapper has to
    // follow paths such as data.profile. Both Score and score are sent, with 5 and 1200, so that
    // reading the wrong one shows up.
    auto rsp = mapRecord<OVGainsProfileRsp>(R"({"code":"0","data":{
        "profile":{"Score":5,"score":1200,"max_score":1300,"NickName":"北辰","VipLevel":9},
        "wins":[{"GameMode":1101,"Wins":12.5}],"legion":["甲"],"group":[],"progress":0.5,
        "honorData":{"TotalGames":15},"RPGData":{"Score":7,"Rank":2},"max_values":{"MaxMVP":17}}})");
    ASSERT_TRUE(rsp && rsp->profile);
    // The code was sent as the text "0" and is read into a number field, so a quoted number is not
    // a wrong kind.
    EXPECT_EQ(rsp->code, 0);
    EXPECT_EQ(rsp->profile->score, 1200);
    EXPECT_EQ(rsp->profile->max_score, 1300);
    ASSERT_EQ(rsp->wins.size(), 1u);
    EXPECT_DOUBLE_EQ(rsp->wins[0]->wins, 12.5);
    EXPECT_EQ(rsp->legion, (std::vector<std::string>{"甲"}));
    EXPECT_DOUBLE_EQ(rsp->progress, 0.5);
    ASSERT_TRUE(rsp->rpgData && rsp->maxValues && rsp->honorData);
    EXPECT_EQ(rsp->rpgData->rank, 2);
    EXPECT_EQ(rsp->maxValues->maxMvp, 17);

    // With just the upper-case key present there is nothing to match, so the score stays at its
    // default. This proves that 1200 above was not a matter of which key came last.
    auto upper = mapRecord<OVGainsProfileRsp>(R"({"code":0,"data":{"profile":{"Score":5}}})");
    ASSERT_TRUE(upper && upper->profile);
    EXPECT_EQ(upper->profile->score, 0);  // the key is lower case
}

TEST(ReplyModels, SampleAnswer) {
    // The sample is usable without any JSON, but it is not complete: rpgData stays null, so code
    // fed with it must cope with that.
    auto sample = OVGainsProfileRsp::getTestModel();
    ASSERT_TRUE(sample && sample->profile && sample->honorData && sample->maxValues);
    EXPECT_EQ(sample->profile->totalGames, 35);
    EXPECT_EQ(sample->profile->rmb, 948921);
    ASSERT_EQ(sample->wins.size(), 2u);
    EXPECT_EQ(sample->wins[1]->gameMode, 1102);
    EXPECT_EQ(sample->honorData->rank, 58);
    EXPECT_EQ(sample->maxValues->maxFh, 20);
    EXPECT_FALSE(sample->rpgData);
}

TEST(ReplyModels, PveAndMostUsedAndCodeLists) {
    // This reply keeps its data object as a nested model, unlike the profile reply, which lifts
    // the parts to the top. Hence pve->data has to be tested before its members are read.
    auto pve = mapRecord<OVRPGDataRsp>(R"({"code":0,"data":{"RPGScoresRank":{"AverageScoreRank":0,"MaxScoreRank":12},
        "battleHeros":[{"type":10001,"lev":30,"exp":1,"pos":2}],"usedMostHeros":[{"HeroType":10002,"Amount":4}],
        "title":3}})");
    ASSERT_TRUE(pve && pve->data && pve->data->RPGScoresRank);
    EXPECT_EQ(pve->data->RPGScoresRank->MaxScoreRank, 12);
    ASSERT_EQ(pve->data->battleHeros.size(), 1u);
    EXPECT_EQ(pve->data->battleHeros[0]->lev, 30);
    EXPECT_EQ(pve->data->title, 3);

    // The two lists differ in length, one entry against two empty ones, so the size alone tells
    // which of them was read.
    auto most = mapRecord<OVNormalUseHeroRsp>(R"({"code":"0","heroList":[{"Id":1,"DestroyBuild":4}],
        "data":{"heroList":[{},{}]}})");
    ASSERT_TRUE(most);
    ASSERT_EQ(most->heroList.size(), 1u);  // the top-level list, not "data"'s
    EXPECT_EQ(most->heroList[0]->destroyBuild, 4);

    // The conversion also works the other way: code is a text field here, and the number 0 arrives
    // as "0". The list mixes a number, text, an object and null to show that entries are not
    // checked at this stage.
    auto skins = mapRecord<OVHeroSkinQueryRsp>(R"({"code":0,"skinList":[101,"102",{"x":1},null]})");
    ASSERT_TRUE(skins);
    EXPECT_EQ(skins->code, "0");
    EXPECT_EQ(skins->skinList.size(), 4u);  // kept as received; the page takes what is a code
    // Raw entries may be of any kind, but the list itself may not: text with commas is refused and
    // not split.
    EXPECT_FALSE(mapRecord<OVMyHeroQueryRsp>(R"({"code":"0","heroList":"1,2"})"));
}

TEST(RoleAnswer, RolesOfTheCommunity) {
    auto one = mapRecord<OVGameRoleInfoApiModel>(R"({"code":0,"msg":"ok","data":[{"role_id":5,"area_id":7}]})");
    ASSERT_TRUE(one);
    EXPECT_EQ(one->msg, "ok");
    ASSERT_EQ(one->roleinfo.size(), 1u);
    EXPECT_EQ(one->roleinfo[0]->role_id, 5);
    EXPECT_EQ(one->roleinfo[0]->area_id, 7);
    // A failure and a role-less success both end with an empty roleinfo, so code is what tells
    // them apart: 2 here, against 0 for the empty list below.
    auto none = mapRecord<OVGameRoleInfoApiModel>(R"({"code":2,"msg":"no"})");
    ASSERT_TRUE(none);
    EXPECT_EQ(none->code, 2);
    EXPECT_TRUE(none->roleinfo.empty());
    auto empty = mapRecord<OVGameRoleInfoApiModel>(R"({"code":0,"data":[]})");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->roleinfo.empty());
    // A single role sent as a bare object is refused; it is not wrapped into a list of one.
    EXPECT_FALSE(mapRecord<OVGameRoleInfoApiModel>(R"({"code":0,"data":{"role_id":5}})"));
}

}  // namespace
