// A match detail reply through the detail page's section model and row
// measures: any bytes map or fail cleanly; every play date, reward, guest and
// schedule shape builds rows without a crash, and the model keeps its order
// (intro first, comments last).
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/JsonReader.h"
#include "core/Value.h"
#include "esports/amateur/OVEsportMatchDetailCellModel.h"
#include "esports/amateur/OVEsportMatchDetailDataModel.h"
#include "esports/amateur/OVEsportMatchEnjionNumCell.h"
#include "esports/amateur/OVEsportMatchResultCell.h"
#include "esports/model/OVEsportFoundMatchDetailModelDataRsp.h"
#include "esports/model/OVEsportFoundMatchDetailModelRsp.h"
#include "esports/model/OVEsportMatchDayJoinClanModel.h"
#include "esports/model/OVEsportMatchDetailModel.h"
#include "network/mapping/ModelMapper.h"
#include "network/mapping/ModelMapping.h"

// Input that does not parse, or whose reply lacks a match detail at some level, ends the run early
// with 0. A trap is kept for a broken promise of the model or the row measures, so the fuzzer
// reports those as crashes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto parsed = JsonReader::parse(text);
    if (!parsed) return 0;
    auto reply = ModelMapper::modelOfClass<OVEsportFoundMatchDetailModelRsp>(*parsed);
    if (!reply || !reply->data || !reply->data->matchDetailModel) return 0;
    const auto match = reply->data->matchDetailModel;
    auto model = New<OVEsportMatchDetailDataModel>();
    model->setMatchDetail(match);
    // The play times are a raw JSON value that can hold another kind, so only an array is walked.
    // Each element is passed on as it came, whatever its kind.
    if (match->playTimeArray.is_array()) {
        for (const auto& date : match->playTimeArray) {
            model->setSelectedPlayTime(date);
            // The input's length serves as the joined count, so it varies from one input to the
            // next.
            model->setAlreadyJoinClanNum(static_cast<std::int64_t>(size));
            model->setJoinClans(OVEsportMatchDetailDataModel::JoinClans{New<OVEsportMatchDayJoinClanModel>()});
            (void)model->seletedTime();
        }
    }
    // Read once, after the loop, so the checks below see the rows as the last play time left them.
    const auto& sections = model->dataArray();
    // The size is tested first, so front() here and back() below never run on an empty list of
    // sections.
    if (sections.size() < 3 || sections.front().front()->type != OVEsportMatchDetailCellModel::Intro) __builtin_trap();
    if (sections.back().back()->type != OVEsportMatchDetailCellModel::Space) __builtin_trap();
    for (const auto& section : sections) {
        for (const auto& row : section) {
            if (!row) __builtin_trap();
            if (row->type == OVEsportMatchDetailCellModel::Reward) {
                (void)OVEsportMatchResultCell::cellHeightWithReward(row->value);
            }
            if (row->type == OVEsportMatchDetailCellModel::JoinNum) {
                // Text without a leading number counts as 0, and so does a value that is not an
                // integer: info "5" with value "16" as a string gives progressFraction(5, 0),
                // which must still lie within 0 to 1.
                const double share = OVEsportMatchEnjionNumCell::progressFraction(
                    std::atoll(row->info.c_str()), row->value.is_number_integer() ? row->value.get<std::int64_t>() : 0);
                if (share < 0 || share > 1) __builtin_trap();
            }
        }
    }
    return 0;
}
