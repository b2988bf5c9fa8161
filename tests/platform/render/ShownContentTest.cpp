// The pictures and texts a screen would make the renderer load: what drawing
// reaches, each once, nothing from hidden or transparent subtrees.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "render/ShownContent.h"
#include "uikit/NSMutableAttributedString.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIView.h"

namespace {

// Two by two pixels of four bytes make 16, all set to the shade, alpha included.
Ref<UIImage> shownContentPicture(std::uint8_t shade) {
    return UIImage::imageWithPixels(2, 2, std::vector<std::uint8_t>(16, shade));
}

// Text, size and weight must match in the same run. Sizes are compared exactly, which works for
// the whole numbers used here.
bool shownContentHasText(const ShownContent& content, const std::string& utf8, double size, bool bold) {
    return std::any_of(content.texts.begin(), content.texts.end(), [&](const ShownContent::TextRun& run) {
        return run.utf8 == utf8 && run.pointSize == size && run.bold == bold;
    });
}

TEST(ShownContentTest, CollectsWhatDrawingReachesOnce) {
    auto root = New<UIView>(CGRect{0, 0, 200, 200});
    root->setHidden(true);  // the root is drawn even when hidden (windows start hidden)
    const auto icon = shownContentPicture(10), pattern = shownContentPicture(20), contents = shownContentPicture(30);
    const auto hiddenPicture = shownContentPicture(40), clearPicture = shownContentPicture(50);
    root->addSubview(New<UIImageView>(icon));
    root->addSubview(New<UIImageView>(icon));  // the same picture twice: once
    // Set after the image views were added, yet expected first in the list: a view's background
    // comes before its subviews.
    root->setBackgroundColor(UIColor::colorWithPatternImage(pattern));
    auto layered = New<UIView>(CGRect{0, 0, 10, 10});
    layered->layer()->setContents(contents);
    root->addSubview(layered);

    auto title = New<UILabel>(CGRect{0, 20, 100, 20});
    title->setText("资讯\n标题");
    title->setFont(UIFont::boldSystemFontOfSize(17));
    root->addSubview(title);
    auto mixed = New<UILabel>(CGRect{0, 40, 100, 20});
    auto text = NSMutableAttributedString::copyOf(*NSAttributedString::withString("12 赞", {}));
    NSTextAttributes small;
    small.font = UIFont::systemFontOfSize(10);
    // The range covers the two characters of "12", so the label splits into a run at 10 points and
    // a run for the rest.
    text->setAttributes(small, {0, 2});
    mixed->setAttributedText(text);
    root->addSubview(mixed);
    // The same text in the same font as the title, so it must not add a run.
    auto repeated = New<UILabel>(CGRect{0, 60, 100, 20});
    repeated->setText("资讯\n标题");
    repeated->setFont(UIFont::boldSystemFontOfSize(17));
    root->addSubview(repeated);

    auto hidden = New<UIView>(CGRect{});
    hidden->setHidden(true);
    // The picture's own view is not hidden; it is left out because its parent is. The label below
    // and the transparent branch work the same way.
    hidden->addSubview(New<UIImageView>(hiddenPicture));
    auto hiddenLabel = New<UILabel>(CGRect{});
    hiddenLabel->setText("hidden");
    hidden->addSubview(hiddenLabel);
    root->addSubview(hidden);
    auto clear = New<UIView>(CGRect{});
    clear->setAlpha(0);
    clear->addSubview(New<UIImageView>(clearPicture));
    root->addSubview(clear);

    const ShownContent content = ShownContent::of(*root);
    // Drawing order: the root's background, then its subviews in the order they were added, with
    // the icon listed where it is first met. The comparison is exact, so a picture from the hidden
    // or transparent branch would fail it too.
    const std::vector<Ref<const UIImage>> expected = {pattern, icon, contents};
    EXPECT_EQ(content.pictures, expected);
    // Matching is on the text after the line break was replaced, so searching for the original
    // string with its break would find nothing.
    EXPECT_TRUE(shownContentHasText(content, "资讯 标题", 17, true));  // line breaks as spaces
    EXPECT_TRUE(shownContentHasText(content, "12", 10, false));
    EXPECT_EQ(content.texts.size(), 3u);  // the title, the two runs of the mixed label; nothing hidden
}

}  // namespace
