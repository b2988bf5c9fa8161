// Search bars forward the inner field's editing to their own delegate; the
// keyboard manager keeps its switches.
#include <gtest/gtest.h>

#include "InputTestSupport.h"
#include "uikit/KeyboardManager.h"
#include "uikit/UIButton.h"
#include "uikit/UISearchBar.h"
#include "uikit/UITestDriver.h"

namespace {

using Events = std::vector<std::string>;

// Writes the search bar's callbacks in order into a log shared with the test, which drains it
// after each step.
class LoggingSearchDelegate : public NSObject, public UISearchBarDelegate {
public:
    explicit LoggingSearchDelegate(EventLog log) : log_(std::move(log)) {}
    // The answer to shouldChange. The call is logged before answering, so refused edits appear in
    // the log too.
    bool allowChange = true;
    bool searchBarShouldBeginEditing(UISearchBar&) override { return add("shouldBegin"); }
    void searchBarTextDidBeginEditing(UISearchBar&) override { add("didBegin"); }
    void searchBarTextDidEndEditing(UISearchBar&) override { add("didEnd"); }
    bool searchBarShouldChangeTextInRange(UISearchBar&, NSRange, const std::string& t) override {
        add("shouldChange " + t);
        return allowChange;
    }
    void searchBarTextDidChange(UISearchBar&, const std::string& text) override { add("didChange " + text); }
    void searchBarSearchButtonClicked(UISearchBar& bar) override { add("search " + bar.text()); }
    void searchBarCancelButtonClicked(UISearchBar&) override { add("cancel"); }

private:
    // Returns true so that shouldBegin can log and allow editing in one expression.
    bool add(const std::string& what) {
        log_->push_back(what);
        return true;
    }
    EventLog log_;
};

TEST(SearchBarTest, ForwardsEditingSearchAndCancel) {
    auto root = New<UIViewController>();
    auto window = showInWindow(root);
    UITestDriver driver;
    auto log = makeLog();
    auto delegate = New<LoggingSearchDelegate>(log);
    auto bar = New<UISearchBar>(CGRect{0, 64, 375, 44});
    bar->setDelegate(delegate);
    bar->setPlaceholder("搜索英雄");
    bar->setShowsCancelButton(true);
    root->view()->addSubview(bar);
    EXPECT_TRUE(driver.findByText("搜索英雄"));

    ASSERT_TRUE(driver.tap(bar->searchField()));
    driver.typeText("亚");
    // From here on edits are refused: the x leaves a shouldChange but no didChange, and the text
    // stays 亚. The newline is taken as the search key, so it is not offered as a change.
    delegate->allowChange = false;
    driver.typeText("x");
    driver.typeText("\n");
    EXPECT_EQ(drain(log), (Events{"shouldBegin", "didBegin", "shouldChange 亚", "didChange 亚", "shouldChange x",
                                  "search 亚"}));
    EXPECT_TRUE(bar->isFirstResponder());
    // Edits are still refused here, yet the clear button empties the text: it reports the change
    // without asking first.
    ASSERT_TRUE(driver.tap(bar->searchField()->clearButton()));
    EXPECT_EQ(drain(log), (Events{"didChange "}));
    ASSERT_TRUE(driver.tap(bar->cancelButton()));
    EXPECT_EQ(drain(log), (Events{"cancel"})) << "cancel leaves ending the search to the delegate";
    // Neither searching nor cancelling ended the editing; didEnd comes once the bar gives up first
    // responder.
    EXPECT_TRUE(bar->resignFirstResponder());
    EXPECT_EQ(drain(log), (Events{"didEnd"}));
    bar->setShowsCancelButton(false);
    EXPECT_FALSE(driver.findByText("Cancel"));
}

TEST(SearchBarTest, KeyboardManagerKeepsItsSwitchesUntilReset) {
    auto manager = KeyboardManager::sharedManager();
    EXPECT_TRUE(manager->isEnabled());
    manager->setEnable(false);
    manager->setEnableAutoToolbar(false);
    EXPECT_FALSE(KeyboardManager::sharedManager()->isEnabled());
    EXPECT_FALSE(KeyboardManager::sharedManager()->isEnableAutoToolbar());
    // The manager is shared by the whole process, so the switches turned off above would carry
    // over into later tests without this reset.
    KeyboardManager::resetForTesting();
    EXPECT_TRUE(KeyboardManager::sharedManager()->isEnableAutoToolbar());
}

}  // namespace
