// The discovery pages' replies: internet bars of `places`, players of
// `users`, the club list ("12-1") and the clubs' timeline ("12-10"). Any
// bytes give models or nothing, never a crash; a bar's position is two finite
// numbers or 0, 0; the club strip keeps every club once, the greatest sort
// first; every player's uid is asked for once.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "community/model/OVTweetUserDynamicModelRsp.h"
#include "community/model/OVTweetUserFollowTypeModel.h"
#include "community/model/OVBattleModel.h"
#include "community/model/OVBattleModelRsp.h"
#include "core/JsonReader.h"
#include "core/Value.h"
#include "esports/discovery/OVInfoClanHeaderView.h"
#include "esports/discovery/OVNetBarCell.h"
#include "esports/discovery/OVNetBarHeaderView.h"
#include "esports/model/OVEsportNetBarDataRsp.h"
#include "esports/model/OVEsportNetBarModel.h"
#include "esports/model/OVEsportNetBarRsp.h"
#include "esports/model/OVEsportUserModel.h"
#include "esports/model/OVEsportUsersModelDataRsp.h"
#include "esports/model/OVEsportUsersModelRsp.h"
#include "foundation/ValueAccess.h"
#include "network/mapping/ModelMapper.h"
#include "network/mapping/ModelMapping.h"
#include "social/nearby/OVPlayerRelations.h"

// One parsed JSON value is offered to each reply class in turn, since the input does not say which
// reply it stands for. The blocks do not depend on each other: a class that maps to nothing skips
// its own checks and the next one still runs. What does map goes through the same static helpers
// that prepare it for the pages, and their results are checked against the rules for positions,
// uids, order and follow types.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto parsed = JsonReader::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parsed) return 0;
    if (auto bars = ModelMapper::modelOfClass<OVEsportNetBarRsp>(*parsed); bars && bars->data) {
        for (const auto& bar : bars->data->places) {
            // The list may hold null entries, so each bar is checked before it is dereferenced.
            if (!bar) continue;
            const auto [latitude, longitude] = OVNetBarCell::positionOfBar(*bar);
            if (!std::isfinite(latitude) || !std::isfinite(longitude)) __builtin_trap();
            (void)OVNetBarCell::feeTextOfBar(*bar);
            (void)OVNetBarHeaderView::feeTextOfBar(*bar);
            // Any level number in the reply, even one out of range, must still give a name.
            if (OVEsportNetBarModel::getLevelNameWithLevel(bar->level).empty()) __builtin_trap();
        }
    }
    if (auto users = ModelMapper::modelOfClass<OVEsportUsersModelRsp>(*parsed); users && users->data) {
        const auto uids = OVPlayerRelations::uidTexts(users->data->users);
        // A set drops repeats, so the sizes differ as soon as one uid is listed twice: "7", "7",
        // "9" gives 2 against 3 and traps.
        if (std::set<std::string>(uids.begin(), uids.end()).size() != uids.size()) __builtin_trap();
    }
    if (auto clubs = ModelMapper::modelOfClass<OVBattleModelRsp>(*parsed)) {
        const auto shown = OVInfoClanHeaderView::sortedClubs(clubs->dataModel);
        std::size_t present = 0;
        // Only non-null clubs are counted, because the sorted list must leave out the null ones
        // and nothing else.
        for (const auto& club : clubs->dataModel) present += club ? 1 : 0;
        if (shown.size() != present) __builtin_trap();
        // Starting at 1 compares each club with the one before it, and lists of none or one pass
        // untouched. Equal sorts are allowed: 5, 5, 2 passes, while 2, 5 traps.
        for (std::size_t i = 1; i < shown.size(); ++i) {
            if (shown[i - 1]->sort < shown[i]->sort) __builtin_trap();
        }
    }
    (void)ModelMapper::modelOfClass<OVTweetUserDynamicModelRsp>(*parsed);
    if (auto types = ModelMapper::modelOfClass<OVTweetUserFollowTypeModel>(*parsed)) {
        for (const auto& entry : types->data) {
            // The fallback of -5 lies outside the accepted range of -1 to 3, so an entry without
            // the key also tests that getFollowType brings odd numbers back into it.
            const auto type = OVPlayerRelations::getFollowType(integerForKey(entry, "followtype", -5));
            if (type < -1 || type > 3) __builtin_trap();
        }
    }
    return 0;
}
