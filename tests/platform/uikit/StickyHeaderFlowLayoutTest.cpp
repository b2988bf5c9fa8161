/*
 * Checks where section headers sit while a collection view scrolls under a StickyHeaderFlowLayout.
 * StickySource supplies fixed sections, and the test moves the content offset, lays out again and
 * reads header positions through headerY. A header follows the top edge while its section is there
 * and is pushed away by the next header. The last step looks at the real header view as well as
 * the layout's numbers.
 */
#include <gtest/gtest.h>

#include "ControllerTestSupport.h"
#include "uikit/StickyHeaderFlowLayout.h"
#include "uikit/UICollectionView.h"
#include "uikit/UICollectionViewLayoutAttributes.h"

namespace {

// Three sections of ten 40-point rows under 30-point headers.
class StickySource : public NSObject, public UICollectionViewDataSource {
public:
    NSInteger numberOfSectionsInCollectionView(UICollectionView&) override { return 3; }
    NSInteger collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) override { return 10; }
    Ref<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& view,
                                                                   const NSIndexPath& path) override {
        // The identifiers "cell" here and "header" below must match the ones the test registers on
        // the view.
        return view.dequeueReusableCellWithReuseIdentifier("cell", path);
    }
    Ref<UICollectionReusableView> collectionViewViewForSupplementaryElementOfKind(UICollectionView& view,
                                                                                  const std::string& kind,
                                                                                  const NSIndexPath& path) override {
        return view.dequeueReusableSupplementaryViewOfKind(kind, "header", path);
    }
};

// Asks the layout and not the view, so it also gives a position for a header that is off screen.
// The attributes are used unchecked, so the section must exist.
double headerY(UICollectionView& view, NSInteger section) {
    return view.collectionViewLayout()
        ->layoutAttributesForSupplementaryViewOfKind(UICollectionElementKindSectionHeader,
                                                     NSIndexPath::indexPathForItem(0, section))
        ->frame()
        .minY();
}

}  // namespace

TEST(StickyHeaderFlowLayoutTest, HeadersStayPinnedWhileTheirSectionScrolls) {
    auto layout = New<StickyHeaderFlowLayout>();
    layout->setItemSize({320, 40});
    // Without line spacing ten rows take exactly 400 points, which the expected offsets below rely
    // on.
    layout->setMinimumLineSpacing(0);
    layout->setHeaderReferenceSize({320, 30});
    auto view = New<UICollectionView>(CGRect{0, 0, 320, 200}, layout);
    auto source = New<StickySource>();
    // The view is handed a weak reference, so the local `source` has to live as long as the view
    // is used.
    view->setDataSource(Weak<UICollectionViewDataSource>(source));
    view->registerClass<UICollectionViewCell>("cell");
    view->registerClassForSupplementaryViewOfKind<UICollectionReusableView>(UICollectionElementKindSectionHeader,
                                                                           "header");
    view->layoutIfNeeded();
    // Each section: 30 header + 400 rows.
    EXPECT_EQ(headerY(*view, 0), 0);
    EXPECT_EQ(headerY(*view, 1), 430);
    struct Case {
        double offset;
        double first;
        double second;
    };
    // A header's y is the offset, but no less than its natural place and no more than its
    // section's end minus 30. At 410 the second header is 20 points below the top, so the first
    // sits at 430 - 30 = 400 and is partly pushed out. At 500 it still rests at 400.
    const Case cases[] = {
        {100, 100, 430},  // pinned at the top
        {410, 400, 430},  // pushed up by the next header
        {500, 400, 500},  // the next one pinned
    };
    for (const auto& c : cases) {
        view->setContentOffset(CGPoint{0, c.offset});
        view->layoutIfNeeded();
        EXPECT_EQ(headerY(*view, 0), c.first) << c.offset;
        EXPECT_EQ(headerY(*view, 1), c.second) << c.offset;
    }
    // The pinned header is shown (and above the items) though its natural
    // place has scrolled away.
    view->setContentOffset(CGPoint{0, 300});
    view->layoutIfNeeded();
    // At 300 the first header is still short of its limit of 400, so the view itself must sit
    // exactly at the offset.
    auto header = view->supplementaryViewForElementKind(UICollectionElementKindSectionHeader,
                                                        NSIndexPath::indexPathForItem(0, 0));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->frame().minY(), 300);
}
