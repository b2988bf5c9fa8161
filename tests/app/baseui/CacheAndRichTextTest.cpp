// The named object caches and the rich-text line limit.
#include <gtest/gtest.h>

#include "core/Sandbox.h"
#include "core/Value.h"
#include "network/cache/ObjectCache.h"
#include "device/richtext/RichTextContentView.h"
#include "hud/ObjectCache+OVAdd.h"
#include "hud/RichTextContentView+OVAdd.h"
#include "storage/NSFileManager.h"
#include "uikit/NSAttributedString.h"
#include "uikit/TextMetrics.h"
#include "uikit/UIFont.h"

namespace {

using namespace ObjectCache_OVAdd;

// The same key is looked up in both caches, which shows that they do not share storage even though
// they differ only by name.
TEST(NamedCacheTest, TemporaryCacheKeepsValuesThatThePermanentOneDoesNotHold) {
    TemporaryCache().setObject(Value::array({"英雄", "装备"}), "local.search.history");
    // Equal addresses show that each call returns the one shared cache, not a new object.
    EXPECT_EQ(&TemporaryCache(), &TemporaryCache());
    EXPECT_EQ(TemporaryCache().name(), "local.cache.temporary");
    EXPECT_EQ(PermanentCache().name(), "local.cache.permanentCache");
    EXPECT_EQ(TemporaryCache().objectForKey("local.search.history"), Value::array({"英雄", "装备"}));
    EXPECT_FALSE(PermanentCache().objectForKey("local.search.history"));
}

TEST(NamedCacheTest, ValuesSurviveARestartAndABrokenFileReadsAsAbsent) {
    TemporaryCache().setObject(Value{{"k", 1}}, "kept");
    TemporaryCache().setObject("v", "broken");
    // Another install drops the memory part; returning reads the disk.
    const auto root = Sandbox::root();
    Sandbox::setRoot(root / "other");
    EXPECT_FALSE(TemporaryCache().objectForKey("kept"));
    Sandbox::setRoot(root);
    EXPECT_EQ(TemporaryCache().objectForKey("kept"), (Value{{"k", 1}}));

    // The lookup of "kept" has just used the cache again, so the switch is repeated. The damaged
    // files must be read from disk and not be masked by values still in memory.
    Sandbox::setRoot(root / "other");
    EXPECT_FALSE(TemporaryCache().objectForKey("broken"));
    Sandbox::setRoot(root);
    auto& files = NSFileManager::defaultManager();
    const auto names = files.contentsOfDirectory(TemporaryCache().diskPath());
    // One file per key is expected. The check also guards the dereference of the listing in the
    // loop.
    ASSERT_TRUE(names && names->size() == 2);
    // The bytes are JSON cut off in the middle of a key, so they cannot be parsed. Both files are
    // overwritten, which avoids depending on how a key maps to a file name.
    for (const auto& name : *names) files.writeAtomically(TemporaryCache().diskPath() + "/" + name, toBytes("{\"key"));
    EXPECT_FALSE(TemporaryCache().objectForKey("broken"));
    EXPECT_FALSE(TemporaryCache().objectForKey("kept"));
    // A damaged file must not block its key: a new value can be stored over it and read back.
    TemporaryCache().setObject("again", "broken");
    EXPECT_EQ(TemporaryCache().objectForKey("broken"), "again");
}

// The text is 400 letters, one space and 200 more letters. With a single place to break between
// words, a narrow view must also break inside the runs, which gives far more lines than the limits
// used below.
Ref<NSAttributedString> longText() {
    NSTextAttributes attributes;
    attributes.font = UIFont::systemFontOfSize(15);
    std::string text(601, 'w');
    text[400] = ' ';
    return NSAttributedString::withString(text, attributes);
}

// The limit is read when a layout is made. Changing it later has no effect until the text is set
// again, so callers should set the limit first.
TEST(RichTextLineLimitTest, LimitAppliesToTheNextLayoutOnly) {
    auto view = New<RichTextContentView>(CGRect{0, 0, 300, 0});
    RichTextContentView_OVAdd::setNumberOfLines(view, 3);
    view->setAttributedString(longText());
    EXPECT_EQ(view->layoutFrame().lines.size(), 3u);

    RichTextContentView_OVAdd::setNumberOfLines(view, 0);
    EXPECT_EQ(view->layoutFrame().lines.size(), 3u) << "a layout already made is kept";
    view->setAttributedString(longText());
    const auto whole = view->layoutFrame().lines.size();
    EXPECT_GT(whole, 3u) << "0 shows the whole text";
    // The unlimited view must agree with laying out the same text directly at the same width of
    // 300.
    EXPECT_EQ(whole, TextMetrics::layout(*longText(), 300, 0, NSLineBreakMode::ByWordWrapping).lines.size());
}

TEST(RichTextLineLimitTest, MeasuringHonoursTheLimitAndBadLimitsMeanNone) {
    auto view = New<RichTextContentView>();
    RichTextContentView_OVAdd::setNumberOfLines(view, 2);
    view->setAttributedString(longText());
    const CGFloat lineHeight = TextMetrics::lineHeight(15);
    // The height of 0 passed in does not cap the result, which is exactly two lines high.
    EXPECT_EQ(view->sizeThatFits(CGSize{300, 0}).height, 2 * lineHeight);
    // A negative limit is stored as 0, meaning no limit.
    RichTextContentView_OVAdd::setNumberOfLines(view, -4);
    EXPECT_EQ(view->maximumNumberOfLines(), 0);
    // A null view is accepted and ignored. The line after it measures a view that was never given
    // a text, whose height is 0.
    RichTextContentView_OVAdd::setNumberOfLines(nullptr, 3);
    EXPECT_EQ(New<RichTextContentView>()->sizeThatFits(CGSize{300, 0}).height, 0);
}

}  // namespace
