// The record vocabularies: result words and pictures, mode names, evaluation
// titles and the kill titles, with the codes the servers may send beyond them.
#include <gtest/gtest.h>

#include "gamedata/OVGameConstant.h"

namespace {

// Holds the one vocabulary object that the tests query with codes inside and outside its tables.
// The lookups differ in how they treat a code they do not know: some return a general word, some
// an empty text, and the kill titles hold on to their lowest or highest entry. The tables of
// expected values below pin down which is which.
const Ref<OVGameConstant>& vocabulary() {
    static const Ref<OVGameConstant> shared = OVGameConstant::sharedInstance();
    return shared;
}

TEST(GameVocabulary, ResultsHaveAWordAPictureAndAClass) {
    struct Case {
        std::int64_t code;
        const char* word;
        const char* picture;
        bool win, lost;
    };
    // Winning and losing are separate answers, and escapes, penalties and unknown codes are
    // neither, so "not won" must not be read as "lost". Codes 6 and 7 have a word but no picture.
    // Codes without an entry, such as 12 or -1, share the general word.
    const std::vector<Case> cases = {
        {0, "胜利", "game_result_win", true, false},     {4, "胜利", "game_result_win", true, false},
        {1, "失败", "game_result_lost", false, true},    {5, "失败", "game_result_lost", false, true},
        {2, "逃跑", "game_result_tp", false, false},     {3, "逃跑", "game_result_tp", false, false},
        {6, "惩罚", "", false, false},                   {7, "返回天梯", "", false, false},
        {8, "其他", "", false, false},                   {9, "消极比赛", "game_result_xjbs", false, false},
        {10, "使用外挂", "game_result_sywg", false, false}, {11, "恶意退出", "game_result_eytc", false, false},
        {12, "其他", "", false, false},                  {-1, "其他", "", false, false},
        {INT64_MAX, "其他", "", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vocabulary()->gameResultDescWithCode(c.code), c.word) << c.code;
        EXPECT_EQ(vocabulary()->gameResultImgWithCode(c.code), c.picture) << c.code;
        EXPECT_EQ(vocabulary()->gameResultIsWin(c.code), c.win) << c.code;
        EXPECT_EQ(vocabulary()->gameResultIsLost(c.code), c.lost) << c.code;
    }
}

TEST(GameVocabulary, LongResultTextsHaveElevenEntries) {
    // The codes have a gap: 8 is absent while 11 is present, so the size is not the highest code
    // plus one. Here code 8 gives an empty text, whereas the short word for it is "其他".
    EXPECT_EQ(vocabulary()->getGameResult().size(), 11u);
    EXPECT_EQ(vocabulary()->getResultDescWithCode(4), "推到对方主堡胜利");
    EXPECT_EQ(vocabulary()->getResultDescWithCode(8), "");
    EXPECT_EQ(vocabulary()->getResultDescWithCode(11), "扳人匹配秒退扣分");
}

TEST(GameVocabulary, ModeNamesIncludeTheFortress) {
    // The codes are not consecutive, and one just below the first, 1100, finds nothing.
    const std::vector<std::pair<std::int64_t, const char*>> modes = {
        {1101, "苍澜石阵"}, {1102, "裂风谷地"}, {1106, "名宿角斗"}, {1107, "晚霞要塞"},
        {1116, "迷雾残垣"}, {1117, "赤金原野"}, {1100, ""},         {-1, ""},
    };
    for (const auto& [code, name] : modes) EXPECT_EQ(vocabulary()->getGameModeWithCode(code), name) << code;
}

TEST(GameVocabulary, EvaluationTitlesReadTheLowEightBits) {
    EXPECT_EQ(vocabulary()->getEvaluates().size(), 8u);
    EXPECT_EQ(vocabulary()->getEvaluatesStrWithState(0), "");
    // 256 sets only the ninth bit, which has no title.
    EXPECT_EQ(vocabulary()->getEvaluatesStrWithState(256), "");
    // 5 is 1 + 4, so the first and third titles are joined, in bit order, with a bar between them.
    EXPECT_EQ(vocabulary()->getEvaluatesStrWithState(5), "MVP|偏将");
    EXPECT_EQ(vocabulary()->getEvaluatesStrWithState(255), "MVP|破敌|偏将|英灵|牺牲|破营|富豪|大亨");
    // In -1 the low eight bits are set, so it reads the same as 255.
    EXPECT_EQ(vocabulary()->getEvaluatesStrWithState(-1), "MVP|破敌|偏将|英灵|牺牲|破营|富豪|大亨");
    EXPECT_EQ(vocabulary()->getEvaluatesWithState(3), (std::vector<std::string>{"MVP", "破敌"}));
}

TEST(GameVocabulary, KillTitles) {
    // Negative counts read as "0", 0 and 1 stay plain digits, and 5 is the last title, kept for 7
    // as well.
    const std::vector<std::pair<std::int64_t, const char*>> multi = {
        {-3, "0"}, {0, "0"}, {1, "1"}, {2, "双杀"}, {3, "三杀"}, {4, "疯狂杀戮"}, {5, "暴走"}, {7, "暴走"},
        {INT64_MIN, "0"},
    };
    for (const auto& [code, title] : multi) EXPECT_EQ(vocabulary()->getGameSMWithCode(code), title) << code;
    // Titles start at 3, so 2 is still a digit, and from 10 on the last title stays. The extreme
    // value makes sure that a huge count is held there and does not run past the table.
    const std::vector<std::pair<std::int64_t, const char*>> streak = {
        {-1, "0"},       {2, "2"},          {3, "大杀特杀"},       {4, "主宰比赛"},     {5, "杀人如麻"},
        {6, "无人能挡"}, {7, "变态杀戮"},   {8, "妖怪一般的杀戮"}, {9, "神一般的杀戮"}, {10, "超越神一般的杀戮"},
        {99, "超越神一般的杀戮"}, {INT64_MAX, "超越神一般的杀戮"},
    };
    for (const auto& [code, title] : streak) EXPECT_EQ(vocabulary()->getGameSKWithCode(code), title) << code;
}

}  // namespace
