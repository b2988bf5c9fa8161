// A page of the amateur match list as the finder reads it: any reply maps or
// fails cleanly, and every match it holds gives a finite place (or none), a
// row height of at least the poster's, and badge names from the tables.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/JsonReader.h"
#include "core/Value.h"
#include "esports/amateur/OVEsportFoundMatchListCell.h"
#include "esports/amateur/OVEsportFoundMatchListNationCell.h"
#include "esports/amateur/OVEsportFoundMatchMap.h"
#include "esports/model/OVEsportFoundMatchModelDataRsp.h"
#include "esports/model/OVEsportFoundMatchModelRsp.h"
#include "esports/model/OVEsportMatchDetailModel.h"
#include "network/mapping/ModelMapper.h"

namespace {
void readsCleanly(const OVEsportMatchDetailModel& match, const Ref<OVEsportMatchDetailModel>& ref) {
    const CLLocationCoordinate2D place = OVEsportFoundMatchMap::coordinateOfMatch(match);
    if (!std::isfinite(place.latitude) || !std::isfinite(place.longitude)) __builtin_trap();
    if (!match.placeBelong.is_object() && OVEsportFoundMatchMap::hasPosition(place)) __builtin_trap();
    const double height = OVEsportFoundMatchListCell::cellHeightWithMatch(ref);
    if (!(height >= 75 * 375.0 / 375 + 20) || !std::isfinite(height)) __builtin_trap();
    const std::string badge = OVEsportFoundMatchListCell::statusImageName(match.state, true);
    if ((match.state < 0 || match.state > 4) != badge.empty()) __builtin_trap();
    if (OVEsportFoundMatchListNationCell::statusImageName(match.state).empty() != badge.empty()) __builtin_trap();
    (void)OVEsportFoundMatchListCell::placeAddress(ref);
    (void)OVEsportFoundMatchListCell::dateRangeText(match.startTime, match.endTime);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto parsed = JsonReader::parse(text);
    if (!parsed) return 0;
    auto reply = ModelMapper::modelOfClass<OVEsportFoundMatchModelRsp>(*parsed);
    if (!reply || !reply->data) return 0;
    for (const auto& match : reply->data->foundMatchData) {
        if (!match) __builtin_trap();
        readsCleanly(*match, match);
    }
    return 0;
}
