// A page of rounds as the rounds page lays it out: any reply maps or fails
// cleanly; each round has a row per match and one bye row when it has bye
// teams, and every row has a height (the bye row 75).
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/JsonReader.h"
#include "core/Value.h"
#include "esports/amateur/OVEsportMatchByeClanCell.h"
#include "esports/amateur/OVEsportUnpMatchScheduleVC.h"
#include "esports/model/OVEsportMatchUnpScheduleModel.h"
#include "esports/model/OVEsportMatchUnpScheduleModelDataRsp.h"
#include "esports/model/OVEsportMatchUnpScheduleModelRsp.h"
#include "network/mapping/ModelMapper.h"
#include "uikit/UITableView.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto reply = JsonReader::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!reply) return 0;
    auto rsp = ModelMapper::modelOfClass<OVEsportMatchUnpScheduleModelRsp>(*reply);
    if (!rsp || !rsp->data) return 0;
    auto page = New<OVEsportUnpMatchScheduleVC>();
    auto table = New<UITableView>();
    page->dataArray().assign(rsp->data->unprofessionalSchedules.begin(), rsp->data->unprofessionalSchedules.end());
    const auto rounds = page->rounds();
    const auto sections = page->numberOfSectionsInTableView(*table);
    if (sections != static_cast<NSInteger>(rounds.size())) __builtin_trap();
    for (NSInteger section = 0; section < sections; ++section) {
        const auto& round = rounds[static_cast<std::size_t>(section)];
        const NSInteger rows = page->tableViewNumberOfRowsInSection(*table, section);
        const auto matches = static_cast<NSInteger>(round->unprofessionalMatch.size());
        if (rows != matches + (round->luckyTeams.empty() ? 0 : 1)) __builtin_trap();
        for (NSInteger row = 0; row < rows; ++row) {
            const auto height = page->tableViewHeightForRowAtIndexPath(*table, NSIndexPath(section, row));
            if (!height || *height <= 0) __builtin_trap();
            if (row == matches && *height != OVEsportMatchByeClanCell::kCellHeight) __builtin_trap();
        }
    }
    return 0;
}
