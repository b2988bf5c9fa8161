// Building and laying out a tree of 1,000 views: a root, 10 sections of 10
// rows, each row with 8 leaves (a label, an image view and plain views)
// stacked by its layoutSubviews, every level autoresizing with the root.
#include <benchmark/benchmark.h>

#include "uikit/TextMetrics.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIView.h"

namespace {

// Stacks its subviews from top to bottom at their own heights, full width.
class StackView : public UIView {
public:
    using UIView::UIView;
    // Only the height of a child survives; its x, y and width are overwritten. In a row the label
    // takes 0 to 20, the image view 20 to 40 and the six plain leaves 3 each down to 58, past the
    // row's own 44, which is not adjusted.
    void layoutSubviews() override {
        CGFloat y = 0, width = bounds().size.width;
        for (const auto& child : subviews()) {
            CGFloat h = child->frame().size.height;
            child->setFrame({0, y, width, h});
            y += h;
        }
    }
};

constexpr int kSections = 10;
constexpr int kRows = 10;
constexpr int kLeaves = 8;  // 1 + 10 + 100 + 800 + 89 extra = 1,000 views

Ref<UIView> buildTree() {
    auto root = New<StackView>(CGRect{0, 0, 375, 10000});
    // Counts the views made so far, the root included; it also supplies the leaves' tags and
    // decides how many fillers are needed at the end.
    int count = 1;
    for (int s = 0; s < kSections; ++s) {
        auto section = New<StackView>(CGRect{0, 0, 375, 440});
        section->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
        root->addSubview(section);
        ++count;
        for (int r = 0; r < kRows; ++r) {
            auto row = New<StackView>(CGRect{0, 0, 375, 44});
            row->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
            section->addSubview(row);
            ++count;
            for (int l = 0; l < kLeaves; ++l) {
                Ref<UIView> leaf;
                if (l == 0) {
                    auto label = New<UILabel>(CGRect{0, 0, 200, 20});
                    label->setText("Row " + std::to_string(r) + " of section " + std::to_string(s));
                    leaf = label;
                } else if (l == 1) {
                    leaf = New<UIImageView>(CGRect{0, 0, 20, 20});
                } else {
                    leaf = New<UIView>(CGRect{0, 0, 10, 3});
                }
                leaf->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleRightMargin);
                // Set before the increment, so the tag is the number of views made earlier: the
                // first leaf follows the root, a section and a row and gets 3.
                leaf->setTag(count);
                row->addSubview(leaf);
                ++count;
            }
        }
    }
    // Top up to exactly 1,000 views.
    auto extra = New<UIView>(CGRect{0, 0, 375, 10});
    root->addSubview(extra);
    ++count;
    // The loops leave 911 views and the container above is the 912th, so 88 fillers follow. The
    // container is a plain view, so they are not stacked and all keep the same frame.
    while (count < 1000) {
        extra->addSubview(New<UIView>(CGRect{0, 0, 4, 4}));
        ++count;
    }
    return root;
}

// Builds without laying out, so the gap between this figure and BM_BuildAndLayOut is the cost of
// the first layout.
void BM_BuildTree(benchmark::State& state) {
    for (auto _ : state) {
        auto root = buildTree();
        benchmark::DoNotOptimize(root);
    }
    // The 1000 must match the total that buildTree tops up to, or the items per second no longer
    // mean views per second.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_BuildTree)->Unit(benchmark::kMicrosecond);

void BM_BuildAndLayOut(benchmark::State& state) {
    for (auto _ : state) {
        auto root = buildTree();
        root->layoutIfNeeded();
        benchmark::DoNotOptimize(root);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_BuildAndLayOut)->Unit(benchmark::kMicrosecond);

// Resizing the root autoresizes every level and lays the tree out again.
void BM_ResizeAndLayOut(benchmark::State& state) {
    auto root = buildTree();
    root->layoutIfNeeded();
    CGFloat width = 375;
    for (auto _ : state) {
        // The tree is built at 375, so the first pass already changes the width, and so does each
        // one after it.
        width = width == 375 ? 414 : 375;
        root->setBounds({0, 0, width, 10000});
        root->layoutIfNeeded();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ResizeAndLayOut)->Unit(benchmark::kMicrosecond);

void BM_HitTest(benchmark::State& state) {
    auto root = buildTree();
    root->layoutIfNeeded();
    CGFloat y = 0;
    for (auto _ : state) {
        // The point steps down by 37 and returns to 0 after 4033. The ten stacked sections reach
        // 4400, so the sweep stays within them and meets different rows.
        y = y > 4000 ? 0 : y + 37;
        benchmark::DoNotOptimize(root->hitTest({100, y}, nullptr));
    }
}
BENCHMARK(BM_HitTest);

void BM_LabelSizing(benchmark::State& state) {
    auto label = New<UILabel>();
    label->setNumberOfLines(0);
    label->setText("A line of text with 中文字符 and an emoji \xF0\x9F\x98\x80 that wraps over several lines");
    // A fixed width of 120 with no line limit makes the label wrap the mixed text to find its
    // height.
    for (auto _ : state) benchmark::DoNotOptimize(label->sizeThatFits({120, 0}));
}
BENCHMARK(BM_LabelSizing);

}  // namespace
