// The page a container shows for a page class that no class of the app serves.
#include <gtest/gtest.h>

#include "BaseUiTestSupport.h"
#include "base/OVUnservedPageViewController.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UITableView.h"

namespace {

// Adds nothing of its own, so what the test sees comes from the base class.
class UnservedChannelPage : public OVUnservedPageViewController {};

TEST(UnservedPageTest, ShowsItsTitleAndAnEmptyTableFillingTheView) {
    auto screen = New<UnservedChannelPage>();
    screen->setTitle("战队");
    auto window = showInWindow(New<UINavigationController>(screen));
    // Layout has to run before the table's frame can be compared with the view.
    window->layoutIfNeeded();
    EXPECT_EQ(screen->navigationItem()->title(), "战队");
    auto table = screen->tableView();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->style(), UITableViewStyle::Plain);
    EXPECT_EQ(table->frame(), screen->view()->bounds());
    // Section 0 may only be asked about when there is one, so a table without sections counts as
    // empty too.
    EXPECT_EQ(table->numberOfSections() == 0 ? 0 : table->numberOfRowsInSection(0), 0);
    // The title is also the name under which the page is counted as open.
    EXPECT_EQ(AnalyticsClient::shared()->openPages().count("战队"), 1u);
}

}  // namespace
