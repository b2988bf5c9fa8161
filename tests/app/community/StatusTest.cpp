// The status texts and the method-to-class table.
#include <gtest/gtest.h>

#include "community/OVPostApiStatusCode.h"
#include "community/OVPostReplyClasses.h"
#include "community/OVTweetApiClient.h"
#include "core/Value.h"

namespace {

TEST(StatusTest, CodesHaveTheirTexts) {
    const std::vector<std::pair<std::int64_t, std::string>> cases{
        {0, "成功"},
        {10022, "抱歉，您选择的主题已取消精华"},
        {10023, "抱歉，您指定的收藏不存在"},
        {10029, "登入过期"},
        {10034, "抱歉，登入签名验证失败"},
        {10058, "抱歉，系统繁忙,请稍后再试"},
        {10059, "抱歉,操作积分的原因不能为空"},
        {10063, "抱歉，你未曾赞过"},
    };
    for (const auto& [code, text] : cases) EXPECT_EQ(OVPostApiStatusCode::getDesWithCode(code), text) << code;
    EXPECT_EQ(OVPostApiStatusCode::getDesWithCode(10004), OVPostApiStatusCode::getDesWithCode(10031));
    EXPECT_FALSE(OVPostApiStatusCode::getDesWithCode(10093));
    EXPECT_FALSE(OVPostApiStatusCode::getDesWithCode(-1));
    EXPECT_EQ(OVPostApiStatusCode::sharedInstance().getStatusCodeMap().size(), 65u);
}

TEST(StatusTest, MethodTableNamesReplyClasses) {
    EXPECT_EQ(OVPostApiStatusCode::getClassNameWithMethod("5-1"), "");
    EXPECT_FALSE(OVPostApiStatusCode::getClassNameWithMethod("60-1"));
    EXPECT_EQ(OVPostApiStatusCode::getClassNameWithMethod("4-4"), "OVTweetStoreModelRsp");
    EXPECT_EQ(OVPostApiStatusCode::getClassNameWithMethod("6-11"), OVPostApiStatusCode::getClassNameWithMethod("6-15"));
    EXPECT_FALSE(OVPostApiStatusCode::getClassNameWithMethod("4-3"));
    EXPECT_EQ(OVPostApiStatusCode::sharedInstance().getMethodClassMap().size(), 59u);
}

TEST(StatusTest, RawAndBaseReplyClassesResolve) {
    EXPECT_FALSE(OVTweetApiClient::replyClassForMethod("5-1"));
    EXPECT_FALSE(OVTweetApiClient::replyClassForMethod("60-1"));
    EXPECT_EQ(OVTweetApiClient::replyClassForMethod("0-1").name(), "OVPostBaseModel");
    for (const char* name : {"OVMessageNoReadCountModelRsp", "OVGiftUserPropertyModelRsp", "OVBattleModelRsp",
                             "OVPostLoginApiModel", "OVGameRoleInfoApiModel"}) {
        EXPECT_TRUE(OVPostReplyClasses::hasClass(name)) << name;
    }
    EXPECT_FALSE(OVPostReplyClasses::hasClass(""));
}

TEST(StatusTest, EveryNamedReplyClassIsKnown) {
    const Value& table = OVPostApiStatusCode::sharedInstance().getMethodClassMap();
    for (auto it = table.begin(); it != table.end(); ++it) {
        const std::string name = *it;
        if (!name.empty()) {
            EXPECT_EQ(OVPostReplyClasses::classNamed(name).name(), name) << it.key();
        }
    }
    for (const char* name : {"OVPostListApiModel", "OVPostContentApiModel", "OVFollowReplyListApiModel",
                             "OVPostMyCollectApiModel", "OVPostSendApiModel", "OVPostCollectApiModel",
                             "OVPostRaiseModel", "OVPostCollectListApiModel", "OVPostMainModuleModelRsp",
                             "OVPostMainModuleRecommondModelRsp", "OVUserMedalModelApi",
                             "OVUserMedalModelBatchApi"}) {
        EXPECT_TRUE(OVPostReplyClasses::hasClass(name)) << name;
    }
}

}  // namespace
