// The league schedule's team filter: grid height by screen width, the
// selection surviving a hide and show, taps on the chosen entry.
#include <gtest/gtest.h>

#include "esports/model/OVEsportTeamModel.h"
#include "social/filter/OVClanFilterView.h"

// Checks the filter's grid height and how a chosen team behaves when the view is hidden, shown and
// tapped again.
TEST(TeamFilterTest, GridHeightByEntriesAndScreenWidth) {
    // The figures fit 20 plus 40 a row: eight entries take 2 rows at width 375 and 3 at width 320,
    // and one entry takes 1.
    EXPECT_EQ(OVClanFilterView::gridHeightFor(8, 375), 100);
    EXPECT_EQ(OVClanFilterView::gridHeightFor(8, 320), 140);
    EXPECT_EQ(OVClanFilterView::gridHeightFor(1, 375), 60);
}

TEST(TeamFilterTest, AChoiceStaysSelectedAcrossShows) {
    auto filter = New<OVClanFilterView>();
    std::vector<Ref<OVEsportTeamModel>> teams;
    for (const char* name : {"霜刃战队", "赤焰龙骑"}) {
        auto team = New<OVEsportTeamModel>();
        team->teamId = name;
        team->name = name;
        teams.push_back(team);
    }
    filter->setDataArray(teams);
    int reported = 0;
    filter->setDidTapForTeam([&](const Ref<OVEsportTeamModel>&) { ++reported; });
    filter->showOrHide();
    filter->tapEntry(1);
    EXPECT_TRUE(filter->isHidden());
    filter->showOrHide();
    EXPECT_TRUE(filter->entries()[1]->isSelected);
    EXPECT_FALSE(filter->entries()[0]->isSelected);
    // Tapping the chosen entry again closes the view without a second report, so the count stays
    // at 1.
    filter->tapEntry(1);
    EXPECT_EQ(reported, 1);
    EXPECT_TRUE(filter->isHidden());
}
