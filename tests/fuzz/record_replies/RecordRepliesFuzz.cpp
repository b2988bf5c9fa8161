// Every answer of the record hosts and the community's role answer: any bytes
// give an answer or nothing, never a crash; lists stay within their caps and
// radar values within 0..1.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/JsonReader.h"
#include "core/Value.h"
#include "gamedata/OVDataInGameRsp.h"
#include "gamedata/OVGainsProfileRsp.h"
#include "gamedata/OVGameRoleInfoApiModel.h"
#include "gamedata/OVHeroSkinQueryRsp.h"
#include "gamedata/OVHistoryGainsRsp.h"
#include "gamedata/OVMyHeroQueryRsp.h"
#include "gamedata/OVNormalUseHeroRsp.h"
#include "gamedata/OVProfileAndHistoryHistoryModel.h"
#include "gamedata/OVProfileAndHistoryRsp.h"
#include "gamedata/OVProfileAndHistoryScoresRsp.h"
#include "gamedata/OVRPGDataRsp.h"
#include "gamedata/OVRecordLimits.h"
#include "network/mapping/ModelMapper.h"
#include "network/mapping/ModelMapping.h"

namespace {

// Parses the input once and maps that one JSON value to each record model in turn, so a single
// input exercises them all, whichever reply it resembles. Text that does not parse and a mapping
// that gives nothing are accepted outcomes. Only a model that was mapped and then breaks a limit
// reaches recordFuzzCheck with false, and the trap there ends the process so that the fuzzer
// reports the input.
void recordFuzzCheck(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto parsed = JsonReader::parse(text);
    if (!parsed) return 0;
    // Refers into parsed, which therefore has to live until the last mapping below.
    const Value& json = *parsed;
    if (auto rsp = ModelMapper::modelOfClass<OVProfileAndHistoryRsp>(json); rsp && rsp->data) {
        recordFuzzCheck(rsp->data->history.size() <= record_limits::kMaxGames);
        recordFuzzCheck(rsp->data->legions.size() <= record_limits::kMaxNames);
        for (const auto& game : rsp->data->history) recordFuzzCheck(game != nullptr);
        (void)rsp->data->scoresOfMode(1101);
    }
    if (auto rsp = ModelMapper::modelOfClass<OVDataInGameRsp>(json); rsp && rsp->data && rsp->data->radarData) {
        // NaN fails both comparisons, so it traps just as 1.2 or -0.1 does.
        for (double v : rsp->data->radarData->chartValues()) recordFuzzCheck(v >= 0 && v <= 1);
    }
    if (auto rsp = ModelMapper::modelOfClass<OVHistoryGainsRsp>(json)) {
        recordFuzzCheck(rsp->historyList.size() <= record_limits::kMaxGames);
    }
    if (auto rsp = ModelMapper::modelOfClass<OVMyHeroQueryRsp>(json)) {
        // The type is tested as well as the size, because a small size alone would not show that
        // the value is a list.
        recordFuzzCheck(rsp->heroList.is_array() && rsp->heroList.size() <= record_limits::kMaxCodes);
    }
    if (auto rsp = ModelMapper::modelOfClass<OVHeroSkinQueryRsp>(json)) {
        recordFuzzCheck(rsp->skinList.is_array() && rsp->skinList.size() <= record_limits::kMaxCodes);
    }
    (void)ModelMapper::modelOfClass<OVGainsProfileRsp>(json);
    (void)ModelMapper::modelOfClass<OVRPGDataRsp>(json);
    (void)ModelMapper::modelOfClass<OVNormalUseHeroRsp>(json);
    (void)ModelMapper::modelOfClass<OVProfileAndHistoryScoresRsp>(json);
    (void)ModelMapper::modelOfClass<OVProfileAndHistoryHistoryModel>(json);
    if (auto roles = ModelMapper::modelOfClass<OVGameRoleInfoApiModel>(json)) {
        // An empty list passes; what must not occur is a null entry among the roles.
        for (const auto& role : roles->roleinfo) recordFuzzCheck(role != nullptr);
    }
    return 0;
}
