// Auto layout on real views: a screen of 125 views (every fifth a label) in a
// 5-column grid under a 375 × 2000 root, four constraints each (500), made
// with ConstraintMaker and laid out with layoutIfNeeded; cards built off-window
// joining a laid-out root; and a multi-line label cell measuring itself.
#include <benchmark/benchmark.h>

#include <vector>

#include "uikit/ConstraintMaker.h"
#include "uikit/UILabel.h"
#include "uikit/UIView.h"

namespace {

// The constructor builds the whole grid but runs no layout, so a benchmark that wants only later
// passes calls layoutIfNeeded once before its loop. Views are stored in creation order, row by
// row, so for view i the left neighbour is views[i - 1] and the one above is views[i - 5].
struct Screen {
    static constexpr int kColumns = 5;
    static constexpr int kViews = 125;

    Ref<UIView> root = New<UIView>(CGRect{0, 0, 375, 2000});
    std::vector<Ref<UIView>> views;
    // Every column hangs from its own first row, so changing this constant shifts the 25 views of
    // column 0 and leaves the other four columns' tops alone.
    Ref<NSLayoutConstraint> firstTop;

    Screen() {
        for (int i = 0; i < kViews; ++i) {
            Ref<UIView> view;
            // With five columns this puts all 25 labels in the third column; their text gives them
            // a content size that plain views lack.
            if (i % 5 == 2) {
                auto label = New<UILabel>();
                label->setText("Item " + std::to_string(i));
                view = label;
            } else {
                view = New<UIView>();
            }
            root->addSubview(view);
            const int column = i % kColumns;
            const auto left = column == 0 ? nullptr : views[static_cast<std::size_t>(i - 1)];
            const auto above = i < kColumns ? nullptr : views[static_cast<std::size_t>(i - kColumns)];
            // The order of statements in this block matters: left comes first and top second, and
            // made[1] below relies on it.
            auto made = makeConstraints(view, [&](ConstraintMaker& make) {
                if (left)
                    make.left().equalTo(left->layoutRight()).offset(8);
                else
                    make.left().equalTo(root).offset(8);
                if (above)
                    make.top().equalTo(above->layoutBottom()).offset(8);
                else
                    make.top().equalTo(root).offset(8);
                // Column 0 sets the width and the rest of the row copies it from neighbour to
                // neighbour. At 375 it is 0.2 * 375 - 9.6 = 65.4, and five such widths plus six
                // gaps of 8 make 375 again, so the right margin comes out at 8 without a
                // constraint for it. Priority 999 keeps this one just short of required.
                if (left)
                    make.width().equalTo(left);
                else
                    make.width().equalTo(root).multipliedBy(0.2).offset(-9.6).priority(999);
                // Since a row holds five views, i and i + 5 differ in parity, so each column
                // alternates between a lower bound and a fixed height that is not required.
                if (i % 2 == 0)
                    make.height().greaterThanOrEqualTo(30);
                else
                    make.height().equalTo(44).priorityHigh();
            });
            if (i == 0) firstTop = made[1];
            views.push_back(view);
        }
    }
};

void BM_BuildAndLayoutScreen(benchmark::State& state) {
    for (auto _ : state) {
        // Building and tearing down the screen fall inside the timed loop, unlike in the
        // benchmarks below that reuse one screen.
        Screen screen;
        screen.root->layoutIfNeeded();
        benchmark::DoNotOptimize(screen.views.back()->frame());
    }
}
BENCHMARK(BM_BuildAndLayoutScreen)->Unit(benchmark::kMillisecond);

void BM_ChangeConstantAndLayout(benchmark::State& state) {
    Screen screen;
    screen.root->layoutIfNeeded();
    double constant = 8;
    for (auto _ : state) {
        // The grid is built with 8, so the first pass sets 12 and each later one flips the value;
        // no pass sets the constant it already has.
        constant = constant == 8 ? 12 : 8;
        screen.firstTop->setConstant(constant);
        screen.root->layoutIfNeeded();
        benchmark::DoNotOptimize(screen.views.back()->frame());
    }
}
BENCHMARK(BM_ChangeConstantAndLayout)->Unit(benchmark::kMicrosecond);

void BM_ResizeRootAndLayout(benchmark::State& state) {
    Screen screen;
    screen.root->layoutIfNeeded();
    bool wide = false;
    for (auto _ : state) {
        // The root starts at 375, so the first pass goes to 414. Column widths then move between
        // 65.4 and 73.2, and the change runs through each row's chain of widths and left edges.
        wide = !wide;
        screen.root->setFrame({0, 0, wide ? 414.0 : 375.0, 2000});
        screen.root->layoutIfNeeded();
        benchmark::DoNotOptimize(screen.views.back()->frame());
    }
}
BENCHMARK(BM_ResizeRootAndLayout)->Unit(benchmark::kMicrosecond);

// Nothing is changed between calls, so this gives the floor cost of asking an already laid-out
// tree to lay itself out.
void BM_LayoutWithoutChanges(benchmark::State& state) {
    Screen screen;
    screen.root->layoutIfNeeded();
    for (auto _ : state) screen.root->layoutIfNeeded();
}
BENCHMARK(BM_LayoutWithoutChanges)->Unit(benchmark::kMicrosecond);

// 20 cards built and constrained off-window (a container, an icon and a
// label each, seven constraints), then added to a laid-out root one by one,
// placed in a column and laid out: the subtrees' engines join the root's.
void BM_JoinDetachedCards(benchmark::State& state) {
    constexpr int kCards = 20;
    for (auto _ : state) {
        state.PauseTiming();
        auto root = New<UIView>(CGRect{0, 0, 375, 2000});
        auto header = New<UIView>();
        root->addSubview(header);
        makeConstraints(header, [&](ConstraintMaker& make) {
            make.left().right().top().equalTo(root);
            make.height().equalTo(64);
        });
        // Solving the root and header here, with the clock stopped, means the cards join a tree
        // that has already been laid out.
        root->layoutIfNeeded();
        state.ResumeTiming();
        Ref<UIView> above = header;
        for (int i = 0; i < kCards; ++i) {
            auto card = New<UIView>();
            auto icon = New<UIView>();
            auto label = New<UILabel>();
            label->setText("Card " + std::to_string(i));
            card->addSubview(icon);
            card->addSubview(label);
            // These constraints name only the card and its own subviews, so they can be made
            // before the card has a superview. The icon spans 8 to 48, which leaves 8 below it in
            // a card 56 high.
            makeConstraints(icon, [&](ConstraintMaker& make) {
                make.left().top().equalTo(card).offset(8);
                make.size().equalTo(CGSize{40, 40});
            });
            makeConstraints(label, [&](ConstraintMaker& make) {
                make.left().equalTo(icon->layoutRight()).offset(8);
                make.centerY().equalTo(icon);
                make.right().lessThanOrEqualTo(card).offset(-8);
            });
            // The card must be in the root before its own constraints are made, because they refer
            // to the root and to the view above, and constrained views need a common ancestor.
            root->addSubview(card);
            makeConstraints(card, [&](ConstraintMaker& make) {
                make.left().right().equalTo(root);
                // Card k, counted from 0, starts at 64 + 56 * k, so the last one ends at 1184,
                // well inside the root's 2000.
                make.top().equalTo(above->layoutBottom());
                make.height().equalTo(56);
            });
            above = card;
        }
        root->layoutIfNeeded();
        benchmark::DoNotOptimize(above->frame());
    }
}
BENCHMARK(BM_JoinDetachedCards)->Unit(benchmark::kMicrosecond);

void BM_LabelCellFittingSize(benchmark::State& state) {
    auto cell = New<UIView>(CGRect{0, 0, 375, 44});
    auto label = New<UILabel>();
    label->setNumberOfLines(0);
    label->setText("A comment long enough to wrap over a few lines in a cell of an ordinary phone's width.");
    cell->addSubview(label);
    makeConstraints(label, [&](ConstraintMaker& make) { make.edges().equalTo(cell).insets({10, 15, 10, 15}); });
    for (auto _ : state) {
        // The width of 375 is required while the height of 0 is only a weak wish, so the label's
        // text decides the height: it wraps at 375 - 15 - 15 = 345, and the insets add 20.
        benchmark::DoNotOptimize(
            cell->systemLayoutSizeFittingSize({375, 0}, UILayoutPriorityRequired, UILayoutPriorityFittingSizeLevel));
    }
}
BENCHMARK(BM_LabelCellFittingSize)->Unit(benchmark::kMicrosecond);

}  // namespace
