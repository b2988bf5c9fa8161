// The editor's item strip: buttons in both modes, taps, selection and panels.
#include <gtest/gtest.h>

#include <vector>

#include "editor/post/OVPostCreateToolBar.h"
#include "community/editor/OVPostImageSelectView.h"
#include "editor/voice/OVPostRecordVoiceView.h"
#include "community/editor/OVPostVideoSelectView.h"
#include "EditorTestSupport.h"
#include "core/RunLoop.h"
#include "editor/voice/OVRecordButton.h"
#include "uikit/UIButton.h"

namespace {

// The mode is set before the layout, so the frames that the tests read are those of the chosen
// mode.
Ref<OVPostCreateToolBar> makeToolBar(bool isTweet) {
    auto bar = New<OVPostCreateToolBar>();
    bar->setIsTweet(isTweet);
    bar->setFrame(CGRect{0, 0, 375, OVPostCreateToolBar::kHeight});
    bar->layoutIfNeeded();
    return bar;
}

TEST(ToolBarTest, FullModeHasSixButtonsWithMentionSecond) {
    auto bar = makeToolBar(false);
    ASSERT_TRUE(bar->atButton());
    // Each button takes a slot 50 wide: keyboard at 0, mention at 50, pictures at 100 and video in
    // the sixth slot at 250. The panels start at 42, which leaves 215 of the bar's height of 257
    // for them.
    EXPECT_DOUBLE_EQ(bar->keyboardButton()->frame().origin.x, 0);
    EXPECT_DOUBLE_EQ(bar->atButton()->frame().origin.x, 50);
    EXPECT_DOUBLE_EQ(bar->imageButton()->frame().origin.x, 100);
    EXPECT_DOUBLE_EQ(bar->videoButtton()->frame().origin.x, 250);
    EXPECT_DOUBLE_EQ(bar->imageButton()->frame().size.height, 40);
    EXPECT_DOUBLE_EQ(bar->panelView()->frame().origin.y, 42);
    EXPECT_DOUBLE_EQ(OVPostCreateToolBar::kHeight, 257);
    EXPECT_EQ(bar->atButton()->tag(), 106);
}

TEST(ToolBarTest, ReducedModeHasFiveButtonsWithPicturesNextToKeyboard) {
    auto bar = makeToolBar(true);
    // In this mode the mention button does not exist at all, so callers must check atButton() for
    // null. The later buttons move up one slot: pictures from 100 to 50, video from 250 to 200.
    EXPECT_FALSE(bar->atButton());
    EXPECT_DOUBLE_EQ(bar->imageButton()->frame().origin.x, 50);
    EXPECT_DOUBLE_EQ(bar->videoButtton()->frame().origin.x, 200);
}

TEST(ToolBarTest, TapsReportItemsExceptOnTheSelectedButton) {
    auto bar = makeToolBar(false);
    std::vector<NSInteger> items;
    bar->setToolItemClickBlock([&](NSInteger item) { items.push_back(item); });
    bar->imageButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    bar->atButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    // Pictures report item 2 and mention reports item 6. A tap reports the item and leaves the
    // selection to the owner, who sets it with setSelected().
    EXPECT_EQ(items, (std::vector<NSInteger>{2, 6}));
    // The bar never selects by itself.
    EXPECT_EQ(bar->selected(), 0);
    bar->setSelected(2);
    bar->imageButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    bar->atButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    // With item 2 selected, the picture tap adds nothing and the mention tap still reports, so
    // just one more 6 is added.
    EXPECT_EQ(items, (std::vector<NSInteger>{2, 6, 6}));
}

TEST(ToolBarTest, SelectionShowsOnePanelAndTellsWhetherAPanelShows) {
    auto bar = makeToolBar(false);
    struct Case {
        NSInteger selected;
        bool panel;
        bool image, voice, video;
    };
    const Case cases[] = {{0, false, false, false, false}, {1, false, false, false, false},
                          {2, true, true, false, false},   {3, false, false, false, false},
                          {4, true, false, true, false},   {5, true, false, false, true},
                          {6, false, false, false, false}};
    // The same bar goes through the whole table, so each step must also hide what the step before
    // it showed; going from 4 to 5, for instance, has to hide the voice panel. Items 1 and 3 mark
    // their button without a panel, and item 6 does neither.
    for (const auto& c : cases) {
        bar->setSelected(c.selected);
        EXPECT_EQ(bar->showPanelView(), c.panel) << c.selected;
        EXPECT_EQ(!bar->imageSelectView()->isHidden(), c.image) << c.selected;
        EXPECT_EQ(!bar->recordVoiceView()->isHidden(), c.voice) << c.selected;
        EXPECT_EQ(!bar->recordVideoView()->isHidden(), c.video) << c.selected;
        EXPECT_EQ(bar->keyboardButton()->isSelected(), c.selected == 1) << c.selected;
        EXPECT_EQ(bar->faceButtton()->isSelected(), c.selected == 3) << c.selected;
        EXPECT_FALSE(bar->atButton()->isSelected());
    }
}

TEST(ToolBarTest, OnlyTheVoiceSelectionKeepsARecordingGoing) {
    // Selecting item 4 again must leave the recording running, while another panel, the keyboard
    // or no selection must end it.
    for (NSInteger next : {NSInteger{4}, NSInteger{2}, NSInteger{1}, NSInteger{0}}) {
        auto bar = makeToolBar(false);
        auto window = showViewInWindow(bar);
        bar->setSelected(4);
        bar->recordVoiceView()->recordButton()->sendActionsForControlEvents(UIControlEventTouchDown);
        RunLoop::main().advance(2);
        // Without this check the cases that expect no recording would also pass if none had ever
        // started.
        ASSERT_TRUE(OVAudioRecorder::sharedInstance()->isRecording()) << next;
        bar->setSelected(next);
        EXPECT_EQ(OVAudioRecorder::sharedInstance()->isRecording(), next == 4) << next;
        // The recorder is shared by the whole process, so a recording still going after the round
        // with item 4 has to end before the next round starts its own.
        bar->recordVoiceView()->stopRecordVoice();
    }
}

}  // namespace
