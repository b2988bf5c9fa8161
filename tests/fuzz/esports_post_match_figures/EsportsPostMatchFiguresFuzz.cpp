// The figures the post-match pages work out of a game's reply: percentages
// within 0 … 100, one holder per statistic row, bar shares, key-event credit
// and the round's time, whatever the numbers.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/JsonReader.h"
#include "core/Value.h"
#include "esports/matchdata/OVEsportGameDataTopView.h"
#include "esports/matchdata/OVEsportGameOffDataResCell.h"
#include "esports/matchdata/OVEsportGamePersonalDataCell.h"
#include "esports/matchdata/OVEsportOffGameDataTeamVC.h"
#include "esports/model/OVEsportTeamMatchOffDataModel.h"

// A reply that yields two teams is run through the calculations of the post-match pages, first
// those that compare both teams, then those for each player and each team alone. Results with a
// known range are trapped when they leave it; the time texts and bar shares only have to be
// computed without a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto parsed = JsonReader::parse(text);
    if (!parsed) return 0;
    const auto teams = OVEsportTeamMatchOffDataModel::teamsOfGameFromReply(*parsed);
    // Both teams are indexed below, so an empty result has to end the run here.
    if (teams.size() != 2) return 0;
    const auto& first = *teams[0];
    const auto& second = *teams[1];
    for (const auto& row : OVEsportOffGameDataTeamVC::statisticRows(first, second)) {
        if (row.team != 0 && row.team != 1) __builtin_trap();
    }
    for (const auto* team : {&first, &second}) {
        for (std::size_t i = 0; i < team->personalData.size(); ++i) {
            const auto shares = OVEsportGamePersonalDataCell::sharesOfPlayer(*team, static_cast<std::int64_t>(i));
            // A player may have no shares at all, which is a valid answer; the 0 to 100 range
            // applies only to shares that were given.
            if (!shares) continue;
            if (shares->output < 0 || shares->output > 100 || shares->economy < 0 || shares->economy > 100) {
                __builtin_trap();
            }
        }
        (void)OVEsportGameDataTopView::durationText(team->duration);
        (void)OVEsportOffGameDataTeamVC::miniterWithSec(team->firstBloodTime);
    }
    (void)OVEsportGameOffDataResCell::barShare(first.money, second.money);
    (void)OVEsportGameOffDataResCell::barShare(first.output, second.output);
    const int credited = OVEsportOffGameDataTeamVC::creditedTeamOfEvent(first.firstTowerTime, second.firstTowerTime);
    // Unlike the statistic rows, which must name team 0 or 1, an event may also give -1.
    if (credited < -1 || credited > 1) __builtin_trap();
    return 0;
}
