/*
 * Turns the numeric codes of game records into display texts and image names. Result codes have a
 * detailed table, a shorter switch, an image name and tests for win and loss; these are kept
 * separately, so a new code has to be considered in each. Evaluation titles come from a bit mask
 * instead, where several can apply at once.
 */
#include "gamedata/OVGameConstant.h"

#include <mutex>

// call_once lets a single thread build the object even when first calls race; later calls return
// the same one.
Ref<OVGameConstant> OVGameConstant::sharedInstance() {
    static std::once_flag once;
    static Ref<OVGameConstant> instance;
    std::call_once(once, [] { instance = New<OVGameConstant>(); });
    return instance;
}

const std::map<std::string, std::string>& OVGameConstant::getGameResult() const {
    // The keys are text and sort as text, so "10" and "11" come before "2" when the map is walked.
    static const std::map<std::string, std::string> results = {
        {"0", "赢"},
        {"1", "输"},
        {"2", "断线"},
        {"3", "逃跑"},
        {"4", "推到对方主堡胜利"},
        {"5", "推到对方主堡失败"},
        {"6", "惩罚"},
        {"7", "返回天梯"},
        {"9", "消极比赛"},
        {"10", "检测外挂"},
        {"11", "扳人匹配秒退扣分"},
    };
    return results;
}

// A code without an entry, such as 8, gives an empty text here, while gameResultDescWithCode
// answers "其他".
std::string OVGameConstant::getResultDescWithCode(std::int64_t code) const {
    const auto& results = getGameResult();
    const auto found = results.find(std::to_string(code));
    return found == results.end() ? std::string() : found->second;
}

std::string OVGameConstant::gameResultDescWithCode(std::int64_t code) const {
    switch (code) {
        case 0:
        case 4: return "胜利";
        case 1:
        case 5: return "失败";
        case 2:
        case 3: return "逃跑";
        case 6: return "惩罚";
        case 7: return "返回天梯";
        case 9: return "消极比赛";
        case 10: return "使用外挂";
        case 11: return "恶意退出";
        default: return "其他";
    }
}

std::string OVGameConstant::gameResultImgWithCode(std::int64_t code) const {
    // Codes 6 and 7 have a text above but no image, so callers have to expect an empty name.
    switch (code) {
        case 0:
        case 4: return "game_result_win";
        case 1:
        case 5: return "game_result_lost";
        case 2:
        case 3: return "game_result_tp";
        case 9: return "game_result_xjbs";
        case 10: return "game_result_sywg";
        case 11: return "game_result_eytc";
        default: return {};
    }
}

// Not the opposite of gameResultIsLost: codes such as 2 or 9 are neither.
bool OVGameConstant::gameResultIsWin(std::int64_t code) const { return code == 0 || code == 4; }

bool OVGameConstant::gameResultIsLost(std::int64_t code) const { return code == 1 || code == 5; }

const std::map<std::string, std::string>& OVGameConstant::getGameMode() const {
    static const std::map<std::string, std::string> modes = {
        {"1101", "苍澜石阵"}, {"1102", "裂风谷地"}, {"1106", "名宿角斗"},
        {"1107", "晚霞要塞"}, {"1116", "迷雾残垣"}, {"1117", "赤金原野"},
    };
    return modes;
}

std::string OVGameConstant::getGameModeWithCode(std::int64_t code) const {
    const auto& modes = getGameMode();
    const auto found = modes.find(std::to_string(code));
    return found == modes.end() ? std::string() : found->second;
}

const std::vector<std::string>& OVGameConstant::getEvaluates() const {
    // A title's position is its bit number in the state, MVP being bit 0, so reordering the list
    // changes what a given state means.
    static const std::vector<std::string> titles = {"MVP", "破敌", "偏将", "英灵", "牺牲", "破营", "富豪", "大亨"};
    return titles;
}

std::vector<std::string> OVGameConstant::getEvaluatesWithState(std::int64_t state) const {
    std::vector<std::string> earned;
    const auto& titles = getEvaluates();
    // A state of 5 is binary 101, so bits 0 and 2 give "MVP" and "偏将". Bits past the last title
    // are ignored.
    for (std::size_t bit = 0; bit < titles.size(); ++bit) {
        if ((state >> bit) & 1) earned.push_back(titles[bit]);
    }
    return earned;
}

std::string OVGameConstant::getEvaluatesStrWithState(std::int64_t state) const {
    std::string joined;
    for (const auto& title : getEvaluatesWithState(state)) {
        if (!joined.empty()) joined += "|";
        joined += title;
    }
    return joined;
}

std::string OVGameConstant::getGameSMWithCode(std::int64_t code) const {
    // Negative counts are treated as 0; counts of 5 and more share the last title.
    if (code < 0) code = 0;
    switch (code) {
        case 0:
        case 1: return std::to_string(code);
        case 2: return "双杀";
        case 3: return "三杀";
        case 4: return "疯狂杀戮";
        default: return "暴走";
    }
}

std::string OVGameConstant::getGameSKWithCode(std::int64_t code) const {
    if (code < 0) code = 0;
    static const char* const kStreakTitles[] = {"大杀特杀", "主宰比赛",       "杀人如麻",    "无人能挡",
                                                "变态杀戮", "妖怪一般的杀戮", "神一般的杀戮"};
    if (code <= 2) return std::to_string(code);
    if (code >= 10) return "超越神一般的杀戮";
    // Here code is 3 to 9, which gives indices 0 to 6 into the seven titles; the two returns above
    // keep it in that range.
    return kStreakTitles[code - 3];
}
