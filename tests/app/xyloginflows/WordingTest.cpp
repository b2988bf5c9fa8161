/*
 * Checks the user-visible texts by locale and the printed form of the error record. A lookup
 * helper sets the language on the platform singleton and then asks the wording table, so the
 * language is chosen at lookup time. The error record tests need no fixture because they touch no
 * shared state.
 */
#include <gtest/gtest.h>

#include "XloginErrInfo.h"
#include "error/XloginWording.h"
#include "platforminfo/XyloginPlatformInfo.h"

namespace {

class WordingTest : public ::testing::Test {
protected:
    void TearDown() override { XyloginPlatformInfo::resetShared(); }
    // The locale stays set after the call, until the next call or TearDown replaces it.
    static std::string in(std::uint32_t locale, const char* key) {
        XyloginPlatformInfo::shared().lang = locale;
        return XloginWording::singleton().wording(key);
    }
};

struct WordingCase {
    const char* key;
    std::uint32_t locale;
    const char* text;
};

TEST_F(WordingTest, TextsByLocale) {
    // 1033 selects English and 1028 traditional Chinese. 2052 selects simplified Chinese, which
    // also serves locales without texts of their own, here 0 and 1041.
    const WordingCase cases[] = {
        {kWordingOK, 1033, "OK"},
        {kWordingOK, 1028, "確定"},
        {kWordingOK, 2052, "确定"},
        {kWordingOK, 0, "确定"},
        {kWordingOK, 1041, "确定"},
        {kWordingLoginFailed, 1033, "Unable to login"},
        {kWordingLoginFailed, 1028, "登錄失敗"},
        {kWordingNetNotConnect, 2052, "网络无连接"},
        {kWordingSvrBusyAndTry, 1028, "伺服器繁忙，請稍後重試"},
        {kWordingQrTimeExpired, 1028, "二維碼已過期，請重新獲取二維碼"},
        {kWordingQrTimeExpired, 1033, "Expired QR code, please get a new one"},
        {kWordingAccountOrPasswordError, 1033, "Wrong account or password."},
        {kWordingNeedPic, 2052, "ZK安全中心温馨提示：有人频繁尝试登录您的帐号，为了阻止软件自动尝试，请您填写验证码。"},
    };
    for (const auto& c : cases) EXPECT_EQ(in(c.locale, c.key), c.text) << c.key << " " << c.locale;
}

TEST_F(WordingTest, UnknownKeyComesBackUnchanged) {
    EXPECT_EQ(in(1033, "kWordingNoSuchThing"), "kWordingNoSuchThing");
    EXPECT_EQ(in(2052, ""), "");
}

TEST_F(WordingTest, EveryKeyHasAllThreeLanguages) {
    const auto& dict = XloginWording::singleton().dict();
    EXPECT_EQ(dict.size(), 66u);
    for (const auto& [key, text] : dict) {
        EXPECT_FALSE(text.empty()) << key;
        // Cutting the language suffix, two letters for EN and four for ZHCN or ZHTW, leaves the
        // stem. With three languages each, 66 entries make 22 stems.
        std::string stem = key.ends_with("EN") ? key.substr(0, key.size() - 2) : key.substr(0, key.size() - 4);
        for (const char* suffix : {"ZHCN", "ZHTW", "EN"}) EXPECT_TRUE(dict.count(stem + suffix)) << stem << suffix;
    }
}

TEST_F(WordingTest, LanguageChangeAppliesToNextLookup) {
    // Both lookups go through the same singleton, so a text cached from the first would show in
    // the second.
    EXPECT_EQ(in(1033, kWordingNetErr), "Network error");
    EXPECT_EQ(in(1028, kWordingNetErr), "網路錯誤");
}

TEST(XloginErrInfoTest, DescriptionShowsNilForEmptyFields) {
    XloginErrInfo info(7, "title", std::string("bad password"));
    EXPECT_EQ(info.description(), "wErrorCode=7 sErrorMsg=bad password sErrorAdd=(null) detailInfo=(null)");
    // 65535 must print unsigned; a signed 16-bit reading would give -1.
    info.wErrorCode = 65535;
    info.sErrorMsg.reset();
    info.sErrorAdd = "https://verify.example/x";
    info.detailInfo["flow"] = "qrcode";
    EXPECT_EQ(info.description(),
              "wErrorCode=65535 sErrorMsg=(null) sErrorAdd=https://verify.example/x detailInfo={flow = qrcode}");
}

TEST(XloginErrInfoTest, NewRecordIsEmpty) {
    XloginErrInfo info;
    EXPECT_EQ(info.wErrorCode, 0);
    EXPECT_EQ(info.wErrorAddType, 0);
    // Optional fields start unset, while the title is a plain string and starts empty.
    EXPECT_FALSE(info.sErrorUserAccount);
    EXPECT_FALSE(info.sErrorMsg);
    EXPECT_TRUE(info.sErrorTitle.empty());
}

}  // namespace
