// The library's tools: code mappings, error dictionaries, URL building, the
// text decoder and the random text.
#include <gtest/gtest.h>

#include "Common/Tools/KWOError.h"
#include "Common/Tools/KWOpenSDKErrorUtil.h"
#include "Common/Tools/KwApiTool.h"
#include "Common/Tools/OAURLEncodingAdditions.h"
#include "core/Value.h"
#include "network/http/NSURLError.h"
#include "storage/NSError.h"

namespace {

// The numeric maps are checked pair by pair, and the failing code is printed, so a wrong row can
// be told from the output.
TEST(KwApiToolTest, ServerAndTransportCodesMapOntoTheLibrarysCodes) {
    // Each pair is {server code, expected library code}. 0 stays 0, while -1 becomes 8 like 100013
    // and 100022.
    const std::pair<std::int64_t, std::int64_t> server[] = {
        {100013, 8}, {100014, 3}, {100015, 3}, {100022, 8}, {100023, 3}, {100027, 3}, {100029, 8},
        {100030, 3}, {100031, 4}, {100032, 8}, {-1, 8},     {0, 0},
    };
    for (auto [code, expected] : server) {
        EXPECT_EQ(KWOpenSDKErrorUtil::serverCodeToSDKCode(code), expected) << code;
        // The dictionary must run the same mapping: 100031 has to give "ret" 4 here too, not the
        // raw server code.
        EXPECT_EQ(KWOpenSDKErrorUtil::openSDKErrorWithCommonServerCode(code, Value())["ret"], expected) << code;
    }
    // Unlike the server table, 0 does not mean success here: it maps to 1, as -1022 and -1104 do.
    const std::pair<long, std::int64_t> transport[] = {
        {-1001, 9}, {-1000, 6}, {-1002, 6}, {-1003, 5}, {-1009, 5},  {-1020, 5},  {-1011, 12}, {-1014, 12},
        {-1008, 11}, {-1103, 11}, {-3007, 11}, {-1012, 10}, {-1206, 10}, {-2000, 10}, {-1015, 7}, {-1017, 7},
        {-1022, 1}, {-1104, 1},  {-3008, 1},  {0, 1},
    };
    for (auto [code, expected] : transport) EXPECT_EQ(KWOpenSDKErrorUtil::filterURLErrorCode(code), expected) << code;
}

TEST(KwApiToolTest, ErrorDictionariesCarryCodeTextAndExtraInfo) {
    EXPECT_EQ(KWOpenSDKErrorUtil::openSDKErrorMsgForErrorCode(3), "请重新登录");
    EXPECT_EQ(KWOpenSDKErrorUtil::openSDKErrorMsgForErrorCode(65536), "设置头像图片过大, 需要小于(3264 * 2448)");
    // A code without a text gives an absent optional, not an empty string.
    EXPECT_FALSE(KWOpenSDKErrorUtil::openSDKErrorMsgForErrorCode(-1));
    // Code 14 is not passed through: "ret" itself falls back to 1 along with its text. Comparing
    // the whole dictionary also proves that a null extra adds no extra-info key.
    EXPECT_EQ(KWOpenSDKErrorUtil::openSDKErrorWithCode(14, Value()), (Value{{"ret", 1}, {"msg", "未知错误"}}));
    EXPECT_EQ(KWOpenSDKErrorUtil::openSDKErrorWithCode(2, Value{{"k", "v"}}),
              (Value{{"ret", 2}, {"msg", "用户取消"}, {kKWOpenSDKErrorExtraInfoKey, {{"k", "v"}}}}));
    auto timedOut = NSError::make(NSURLErrorDomain, -1001, "timed out", Value{{"why", "slow"}});
    EXPECT_EQ(KWOpenSDKErrorUtil::openSDKErrorFromOSError(timedOut)["ret"], 9);
    EXPECT_EQ(KWOpenSDKErrorUtil::openSDKErrorFromOSError(timedOut)[kKWOpenSDKErrorExtraInfoKey]["why"], "slow");
    // The same -1001 that gave 9 gives 1 under another domain, so the domain decides whether the
    // transport table applies at all.
    EXPECT_EQ(KWOpenSDKErrorUtil::openSDKErrorFromOSError(NSError::make("Other", -1001, "x"))["ret"], 1);
}

TEST(KwApiToolTest, LastErrorsAreAbsentUntilRecorded) {
    // The records are static and outlive a test, so they are cleared before the first look and
    // again at the end.
    KWOError::resetForTesting();
    EXPECT_FALSE(KWOError::getLastOAuthError());
    // The two records are separate: storing this one must leave the OAuth one absent.
    KWOError::setLastZKApiError(5, "网络异常或没有网络");
    EXPECT_FALSE(KWOError::getLastOAuthError());
    EXPECT_EQ(KWOError::getLastZKApiError(), "网络异常或没有网络");
    KWOError::setLastZKApiError(2, "用户取消");
    EXPECT_EQ(KWOError::getLastZKApiError(), "用户取消");
    KWOError::resetForTesting();
}

TEST(KwApiToolTest, URLsWithParametersEscapeEachValue) {
    // Space and & are escaped, or the value would break the query apart, but the apostrophe stays
    // as it is.
    EXPECT_EQ(KwApiTool::GetURLWithParam("https://h/p", Value{{"q", "it's a&b"}}), "https://h/p?q=it's%20a%26b");
    EXPECT_EQ(KwApiTool::GetURLWithParam("https://h/p?x=1", Value{{"a", "1"}, {"b", "@/"}}),
              "https://h/p?x=1?a=1&b=@%2F");
    EXPECT_EQ(KwApiTool::GetURLWithParam("https://h/p", Value::object()), "https://h/p");
    EXPECT_FALSE(KwApiTool::GetURLWithParam(std::nullopt, Value{{"a", "1"}}));
    // This encoder escapes more than GetURLWithParam does: ' and @ become %27 and %40 here but
    // stay plain there. The two sets are not interchangeable.
    EXPECT_EQ(OAURLEncodingAdditions::URLEncodedString("a b!*'();:@&=+$,/?%#[]"),
              "a%20b%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D");
    EXPECT_EQ(OAURLEncodingAdditions::URLDecodedString("%E6%98%9F%20x"), "星 x");
}

TEST(KwApiToolTest, TextDecoderHexDigitsAndDigests) {
    EXPECT_FALSE(KwApiTool::decodeAccessToken(std::string("abc"), "k")) << "odd length";
    EXPECT_FALSE(KwApiTool::decodeAccessToken(std::string("ab"), "")) << "empty key";
    EXPECT_EQ(KwApiTool::decodeAccessToken(std::string(""), "k"), "");
    // One key character: every byte combined with it ('A' ^ 0x20 = 'a').
    EXPECT_EQ(KwApiTool::decodeAccessToken(std::string("202020"), "A"), "aaa");
    // Key characters are taken in turn: 0x20 ^ 'A' (0x41) = 0x61 'a', then 0x21 ^ 'B' (0x42) =
    // 0x63 'c'.
    EXPECT_EQ(KwApiTool::decodeAccessToken(std::string("2021"), "AB"), "ac");
    EXPECT_EQ(KwApiTool::NSString16toNSNumber("ff"), 255);
    EXPECT_EQ(KwApiTool::NSString16toNSNumber("FF"), 255);
    // A lone digit is not read as 15: the conversion wants a pair and gives 0 otherwise.
    EXPECT_EQ(KwApiTool::NSString16toNSNumber("f"), 0);
    EXPECT_EQ(KwApiTool::md5(std::string("")), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_FALSE(KwApiTool::md5(std::nullopt));
    // The text is random in length and content, so many draws are tested. 16 is the upper bound,
    // not a fixed length, and the even length fits whole bytes written as two digits.
    for (int i = 0; i < 200; ++i) {
        const std::string text = KwApiTool::random16Str();
        ASSERT_TRUE(text.size() >= 2 && text.size() <= 16 && text.size() % 2 == 0) << text;
        ASSERT_EQ(text.find_first_not_of("0123456789abcdef"), std::string::npos) << text;
    }
}

TEST(KwApiToolTest, SDKInformationAndBundleFacts) {
    const Value info = KwApiTool::SDKInfo();
    EXPECT_EQ(info["sdkv"], "3.1");
    EXPECT_EQ(info["sdkp"], "i");
    EXPECT_EQ(info["status_os"], KwApiTool::systemVersionString());
    EXPECT_FALSE(info["status_machine"].get<std::string>().empty());
    // The cast cuts the fraction, so the report carries the major version alone.
    EXPECT_EQ(info["status_version"], std::to_string(static_cast<long>(KwApiTool::systemVersion())));
    EXPECT_TRUE(KwApiTool::isRegistSchemeInfoPlistFile("ZK41E07A83"));
    // One character short of the registered scheme: a prefix must not count as a match.
    EXPECT_FALSE(KwApiTool::isRegistSchemeInfoPlistFile("ZK41E07A8"));
    EXPECT_FALSE(KwApiTool::isRegistSchemeInfoPlistFile(""));
}

}  // namespace
