// Constraints on real views: frames after layoutIfNeeded, in superview
// coordinates, for tables of constraint systems made with ConstraintMaker
// and with NSLayoutConstraint directly.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "core/Log.h"
#include "core/RunLoop.h"
#include "layout/LayoutConstraint.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UILabel.h"
#include "uikit/UIView.h"

namespace {

using Views = std::map<std::string, Ref<UIView>>;

// Solves constraint systems on real view trees and compares the resulting frames exactly. A table
// entry builds named views under a fresh 320 × 480 root, one layout pass runs, and the frames are
// looked up by name. The fixture tests after the table cover what a single pass cannot show:
// updating and remaking constraints, intrinsic sizes, conflicts, and subtrees that leave or join a
// tree. Making constraints switches the constrained view away from its autoresizing frame, while
// the root and other untouched views keep theirs and act as fixed anchors.
struct SystemCase {
    const char* name;
    // Builds views under `root` (320 × 480, not in a window) and constrains them.
    std::function<void(const Ref<UIView>& root, Views& views)> build;
    std::map<std::string, CGRect> frames;  // in superview coordinates
};

// The name is the key by which the table's expected frames find the view, so it must be unique
// within a case. Without a frame the view starts empty and its constraints have to supply position
// and size.
Ref<UIView> addView(const Ref<UIView>& parent, Views& views, const std::string& name, CGRect frame = {}) {
    auto view = New<UIView>(frame);
    parent->addSubview(view);
    views[name] = view;
    return view;
}

// One test instance runs per table entry, each with its own root and view map, so cases cannot
// affect one another.
class AutoLayoutSystemTest : public ::testing::TestWithParam<SystemCase> {};

TEST_P(AutoLayoutSystemTest, FramesAfterLayoutIfNeeded) {
    const SystemCase& c = GetParam();
    auto root = New<UIView>(CGRect{0, 0, 320, 480});
    Views views;
    c.build(root, views);
    root->layoutIfNeeded();
    // An expected name that the build step never added makes at() throw, so a misspelt name fails
    // the case. Views without an expected frame go unchecked.
    for (const auto& [name, frame] : c.frames) EXPECT_EQ(views.at(name)->frame(), frame) << c.name << ": " << name;
}

const SystemCase kSystems[] = {
    {"edges with insets",
     [](const Ref<UIView>& root, Views& v) {
         auto a = addView(root, v, "a");
         // Insets run top, left, bottom, right, and the right and bottom ones point inwards: x 20,
         // y 10, width 320 - 20 - 40 = 260, height 480 - 10 - 30 = 440.
         makeConstraints(a, [&](ConstraintMaker& make) { make.edges().equalTo(root).insets({10, 20, 30, 40}); });
     },
     {{"a", {20, 10, 260, 440}}}},
    {"edges as UIEdgeInsets value",
     [](const Ref<UIView>& root, Views& v) {
         auto a = addView(root, v, "a");
         // No view is named, so the edges are measured against the superview: width 320 - 2 - 4 =
         // 314 and height 480 - 1 - 3 = 476.
         makeConstraints(a, [&](ConstraintMaker& make) { make.edges().equalTo(UIEdgeInsets{1, 2, 3, 4}); });
     },
     {{"a", {2, 1, 314, 476}}}},
    {"centre and size",
     [](const Ref<UIView>& root, Views& v) {
         auto a = addView(root, v, "a");
         makeConstraints(a, [&](ConstraintMaker& make) {
             // The root's centre is (160, 240); half of 100 × 50 taken off gives the origin (110,
             // 215).
             make.center().equalTo(root);
             make.size().equalTo(CGSize{100, 50});
         });
     },
     {{"a", {110, 215, 100, 50}}}},
    {"centre offset by a point",
     [](const Ref<UIView>& root, Views& v) {
         auto a = addView(root, v, "a");
         makeConstraints(a, [&](ConstraintMaker& make) {
             // A point given for the centre is an offset from the superview's centre, not a
             // position: (160 + 10, 240 - 20) = (170, 220), less half the size of 20 gives (160,
             // 210).
             make.center().equalTo(CGPoint{10, -20});
             make.width().height().equalTo(20);
         });
     },
     {{"a", {160, 210, 20, 20}}}},
    {"nested views in superview coordinates",
     [](const Ref<UIView>& root, Views& v) {
         auto box = addView(root, v, "box");
         auto inner = addView(box, v, "inner");
         makeConstraints(box, [&](ConstraintMaker& make) { make.edges().equalTo(root).insets({50, 50, 50, 50}); });
         makeConstraints(inner, [&](ConstraintMaker& make) {
             // The expected origin is (10, 5), relative to the box, although the box itself sits
             // at (50, 50) in the root.
             make.left().equalTo(box).offset(10);
             make.top().equalTo(box->layoutTop()).offset(5);
             make.size().equalTo(CGSize{20, 20});
         });
     },
     {{"box", {50, 50, 220, 380}}, {"inner", {10, 5, 20, 20}}}},
    {"a chain of neighbours, multiplier and divisor",
     [](const Ref<UIView>& root, Views& v) {
         auto a = addView(root, v, "a");
         auto b = addView(root, v, "b");
         auto c = addView(root, v, "c");
         makeConstraints(a, [&](ConstraintMaker& make) {
             // A plain number for an edge is a distance from the superview's edge, while for a
             // size it is the size itself.
             make.left().equalTo(15);
             make.top().equalTo(8);
             make.size().equalTo(CGSize{40, 40});
         });
         makeConstraints(b, [&](ConstraintMaker& make) {
             // b starts at 15 + 40 + 8 = 63 and is 40 × 0.5 = 20 wide. Its top and height follow
             // a.
             make.left().equalTo(a->layoutRight()).offset(8);
             make.top().height().equalTo(a);
             make.width().equalTo(a).multipliedBy(0.5);
         });
         makeConstraints(c, [&](ConstraintMaker& make) {
             // c starts at 8 + 40 + 4 = 52, and its height is 480 / 4 = 120.
             make.top().equalTo(a->layoutBottom()).offset(4);
             make.left().right().equalTo(root);
             make.height().equalTo(root).dividedBy(4);
         });
     },
     {{"a", {15, 8, 40, 40}}, {"b", {63, 8, 20, 40}}, {"c", {0, 52, 320, 120}}}},
    {"right and bottom with negative offsets, leading and trailing",
     [](const Ref<UIView>& root, Views& v) {
         auto a = addView(root, v, "a");
         auto b = addView(root, v, "b");
         makeConstraints(a, [&](ConstraintMaker& make) {
             // Offsets are added as they are, so a negative one moves right and bottom inwards:
             // they land at 310 and 470, and a at (260, 420).
             make.right().bottom().equalTo(root).offset(-10);
             make.size().equalTo(CGSize{50, 50});
         });
         makeConstraints(b, [&](ConstraintMaker& make) {
             make.leading().equalTo(root).offset(5);
             // The width of b follows from its two edges: 260 - 5 = 255 less 5 gives 250. Its
             // centre at 445 with height 10 puts the top at 440.
             make.trailing().equalTo(a->layoutLeading()).offset(-5);
             make.centerY().equalTo(a);
             make.height().equalTo(10);
         });
     },
     {{"a", {260, 420, 50, 50}}, {"b", {5, 440, 250, 10}}}},
    {"a higher priority wins",
     [](const Ref<UIView>& root, Views& v) {
         auto a = addView(root, v, "a");
         makeConstraints(a, [&](ConstraintMaker& make) {
             make.left().top().equalTo(root);
             make.height().equalTo(10);
             // Three optional widths compete and the strongest is not the last one written, so the
             // 200 shows that priority decides and order does not.
             make.width().equalTo(100).priorityLow();
             make.width().equalTo(200).priorityHigh();
             make.width().equalTo(300).priority(100);
         });
     },
     {{"a", {0, 0, 200, 10}}}},
    {"inequalities bound preferences",
     [](const Ref<UIView>& root, Views& v) {
         auto a = addView(root, v, "a");
         makeConstraints(a, [&](ConstraintMaker& make) {
             // The required lower bound overrules the weaker wish for 10, so the view ends up as
             // near to it as allowed, at 30.
             make.left().greaterThanOrEqualTo(30);
             make.left().equalTo(10).priorityMedium();
             make.top().equalTo(0);
             // The multiplier still applies when it follows the relation: the limit is 320 × 0.25
             // = 80, and the preferred 300 is held down to that.
             make.width().lessThanOrEqualTo(root).multipliedBy(0.25);
             make.width().equalTo(300).priorityHigh();
             // Of a size, the height attribute uses only the height, here 12. No other constraint
             // sets the height, and it settles on the bound.
             make.height().greaterThanOrEqualTo(CGSize{0, 12});
         });
     },
     {{"a", {30, 0, 80, 12}}}},
    {"an autoresizing sibling keeps its frame and anchors a constrained one",
     [](const Ref<UIView>& root, Views& v) {
         // Has no constraints of its own, so its frame goes into the system as fixed values. The
         // sibling's top is then 100 + 44 + 4 = 148.
         auto bar = addView(root, v, "bar", {0, 100, 320, 44});
         auto a = addView(root, v, "a");
         makeConstraints(a, [&](ConstraintMaker& make) {
             make.top().equalTo(bar->layoutBottom()).offset(4);
             make.left().right().equalTo(root);
             make.height().equalTo(10);
         });
     },
     {{"bar", {0, 100, 320, 44}}, {"a", {0, 148, 320, 10}}}},
    {"platform constraints activated directly",
     [](const Ref<UIView>& root, Views& v) {
         auto a = addView(root, v, "a");
         // Constraints created directly do not switch this off as makeConstraints does. Left on,
         // the view's empty frame would compete with the four constraints below.
         a->setTranslatesAutoresizingMaskIntoConstraints(false);
         using A = NSLayoutAttribute;
         using R = NSLayoutRelation;
         // The height has no second item, so its constant of 44 is the whole value. The width is
         // 320 × 0.5 = 160, and centred at 160 that gives x = 80.
         NSLayoutConstraint::activateConstraints({
             NSLayoutConstraint::constraintWithItem(a, A::CenterX, R::Equal, root, A::CenterX, 1, 0),
             NSLayoutConstraint::constraintWithItem(a, A::Top, R::Equal, root, A::Top, 1, 30),
             NSLayoutConstraint::constraintWithItem(a, A::Width, R::Equal, root, A::Width, 0.5, 0),
             NSLayoutConstraint::constraintWithItem(a, A::Height, R::Equal, nullptr, A::NotAnAttribute, 1, 44),
         });
     },
     {{"a", {80, 30, 160, 44}}}},
};

INSTANTIATE_TEST_SUITE_P(Systems, AutoLayoutSystemTest, ::testing::ValuesIn(kSystems),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in
                             // parameter names, and they must be unique. "edges with insets"
                             // becomes "edges_with_insets", so two entries must not differ in
                             // punctuation alone.
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// --- Helper modes ---------------------------------------------------------------------------------

class AutoLayoutTest : public ::testing::Test {
protected:
    Ref<UIView> root = New<UIView>(CGRect{0, 0, 320, 480});
    // Attaches the view at once, because a constraint to the superview or to a sibling needs a
    // common ancestor when it is made.
    Ref<UIView> add(CGRect frame = {}) {
        auto view = New<UIView>(frame);
        root->addSubview(view);
        return view;
    }
};

TEST_F(AutoLayoutTest, MakeStoresOnClosestCommonAncestorAndStopsTranslating) {
    auto box = add();
    auto a = New<UIView>();
    box->addSubview(a);
    auto b = add();
    EXPECT_TRUE(a->translatesAutoresizingMaskIntoConstraints());
    auto made = makeConstraints(a, [&](ConstraintMaker& make) {
        make.left().equalTo(b);       // a and b meet at root
        make.top().equalTo(box);      // box holds it
        make.width().equalTo(10);     // a itself
    });
    ASSERT_EQ(made.size(), 3u);
    EXPECT_FALSE(a->translatesAutoresizingMaskIntoConstraints());
    // Only the view being constrained is switched over; one that is merely a target keeps its
    // autoresizing frame.
    EXPECT_TRUE(box->translatesAutoresizingMaskIntoConstraints());
    EXPECT_EQ(root->constraints(), std::vector{made[0]});
    EXPECT_EQ(box->constraints(), std::vector{made[1]});
    EXPECT_EQ(a->constraints(), std::vector{made[2]});
    for (const auto& c : made) EXPECT_TRUE(c->isActive());
}

TEST_F(AutoLayoutTest, UpdateChangesConstantsOfMatchingConstraintsOnly) {
    auto a = add();
    // The result follows the order of the attributes, with size split into two: left, top, width,
    // height at indexes 0 to 3. The comparisons below rely on that.
    auto made = makeConstraints(a, [&](ConstraintMaker& make) {
        make.left().top().equalTo(root).offset(10);
        make.size().equalTo(CGSize{50, 50});
    });
    root->layoutIfNeeded();
    EXPECT_EQ(a->frame(), (CGRect{10, 10, 50, 50}));

    // A match needs the same attribute, relation and target, while the constant is ignored and
    // replaced. Results come back in the order written here, with reused objects among them.
    auto updated = updateConstraints(a, [&](ConstraintMaker& make) {
        make.top().equalTo(root).offset(100);  // matches: constant changes
        make.width().equalTo(80);              // matches
        make.left().greaterThanOrEqualTo(root).offset(5);  // another relation: a new constraint
    });
    ASSERT_EQ(updated.size(), 3u);
    EXPECT_EQ(updated[0], made[1]);
    EXPECT_EQ(updated[1], made[2]);
    EXPECT_NE(updated[2], made[0]);
    EXPECT_EQ(made[1]->constant(), 100);
    EXPECT_EQ(root->constraints().size(), 3u);  // left, top, left ≥
    a->layoutIfNeeded();
    // The old left = 10 also meets the new left ≥ 5, so x does not move, and the height that was
    // not mentioned stays 50.
    EXPECT_EQ(a->frame(), (CGRect{10, 100, 80, 50}));
}

TEST_F(AutoLayoutTest, RemakeReplacesWhatWasMadeBefore) {
    auto a = add();
    auto first = makeConstraints(a, [&](ConstraintMaker& make) {
        make.edges().equalTo(root);
    });
    root->layoutIfNeeded();
    EXPECT_EQ(a->frame(), (CGRect{0, 0, 320, 480}));
    auto second = remakeConstraints(a, [&](ConstraintMaker& make) {
        make.left().top().equalTo(root).offset(5);
        make.size().equalTo(CGSize{10, 20});
    });
    for (const auto& c : first) EXPECT_FALSE(c->isActive());
    // The four edges are gone from the root and left and top took their place; width and height
    // are held by the view itself.
    EXPECT_EQ(root->constraints().size(), 2u);
    EXPECT_EQ(a->constraints().size(), 2u);
    root->layoutIfNeeded();
    EXPECT_EQ(a->frame(), (CGRect{5, 5, 10, 20}));
}

TEST_F(AutoLayoutTest, ConstantChangeAppliesOnNextLayout) {
    auto a = add();
    Ref<NSLayoutConstraint> top;
    makeConstraints(a, [&](ConstraintMaker& make) {
        make.left().right().equalTo(root);
        make.height().equalTo(30);
    });
    // Made in a separate call so that index 0 is certain to be the top constraint whose constant
    // changes later.
    top = makeConstraints(a, [&](ConstraintMaker& make) { make.top().equalTo(root); }).at(0);
    root->layoutIfNeeded();
    // Changing the constant is enough to make the next layoutIfNeeded solve again; no
    // setNeedsLayout is called.
    top->setConstant(-10);  // the header slides up
    root->layoutIfNeeded();
    EXPECT_EQ(a->frame(), (CGRect{0, -10, 320, 30}));
}

TEST_F(AutoLayoutTest, MissingTargetsAreRefusedWithoutCrashing) {
    auto orphan = New<UIView>();
    // The refusals below are expected, so their messages are kept out of the test output. The
    // level must be raised again afterwards or later tests would run silently.
    Log::setLevel(LogLevel::Off);
    auto made = makeConstraints(orphan, [&](ConstraintMaker& make) {
        make.left().equalTo(10);             // no superview
        make.width().equalTo(CGPoint{1, 1}); // a point is no size
        make.top();                          // no target
        make.left().equalTo(root);           // another tree
    });
    Log::setLevel(LogLevel::Warning);
    EXPECT_TRUE(made.empty());
    // Laying out a view with no superview and no constraints must simply return.
    orphan->layoutIfNeeded();
}

// --- Intrinsic sizes ---------------------------------------------------------------------------

Ref<UILabel> makeLabel(const std::string& text) {
    auto label = New<UILabel>();
    label->setText(text);
    return label;
}

TEST_F(AutoLayoutTest, LabelTakesItsIntrinsicSizeAndHugsIt) {
    auto label = makeLabel("Heroes");
    root->addSubview(label);
    makeConstraints(label, [&](ConstraintMaker& make) {
        make.left().top().equalTo(root);
        make.right().equalTo(root).priority(200);  // weaker than hugging (250)
    });
    root->layoutIfNeeded();
    // Measured from the label itself and not written as a number, so the test does not depend on
    // font metrics.
    const CGSize natural = label->intrinsicContentSize();
    ASSERT_GT(natural.width, 0);
    EXPECT_EQ(label->frame(), (CGRect{0, 0, natural.width, natural.height}));

    // Now hugging at 100 is weaker than the right pin at 200, so the pin wins and stretches the
    // label to the root's 320.
    label->setContentHuggingPriority(100, UILayoutConstraintAxisHorizontal);
    root->layoutIfNeeded();
    EXPECT_EQ(label->frame().size.width, 320);

    label->setText("Heroes of the arena");  // a new text is a new intrinsic size
    // With hugging back at 250 the label returns to its natural width, which must by now be that
    // of the longer text.
    label->setContentHuggingPriority(UILayoutPriorityDefaultLow, UILayoutConstraintAxisHorizontal);
    root->layoutIfNeeded();
    EXPECT_EQ(label->frame().size.width, label->intrinsicContentSize().width);
    EXPECT_GT(label->frame().size.width, natural.width);
}

TEST_F(AutoLayoutTest, CompressionResistanceDecidesWhichLabelShrinks) {
    // The box has no constraints, so its 200 points are the fixed room the two labels have to
    // share.
    auto box = New<UIView>(CGRect{0, 0, 200, 40});
    root->addSubview(box);
    auto title = makeLabel("A rather long match title that cannot fit");
    auto score = makeLabel("3 : 2");
    box->addSubview(title);
    box->addSubview(score);
    makeConstraints(title, [&](ConstraintMaker& make) { make.left().top().equalTo(box); });
    makeConstraints(score, [&](ConstraintMaker& make) {
        make.left().equalTo(title->layoutRight()).offset(10);
        make.top().equalTo(box);
        make.right().lessThanOrEqualTo(box);
    });
    // Lower than the score's untouched priority, so the title gives way: it gets what is left of
    // 200 after the gap of 10 and the score's full width.
    title->setContentCompressionResistancePriority(700, UILayoutConstraintAxisHorizontal);
    root->layoutIfNeeded();
    const CGFloat scoreWidth = score->intrinsicContentSize().width;
    EXPECT_EQ(score->frame().size.width, scoreWidth);
    EXPECT_EQ(title->frame().size.width, 200 - 10 - scoreWidth);
    EXPECT_EQ(score->frame().maxX(), 200);

    // Turned around: the title keeps its natural width and the score gives way.
    title->setContentCompressionResistancePriority(760, UILayoutConstraintAxisHorizontal);
    // Below the title's 760 now. Both values stay under the required level, so one label can still
    // shrink without breaking a required constraint.
    score->setContentCompressionResistancePriority(740, UILayoutConstraintAxisHorizontal);
    root->layoutIfNeeded();
    EXPECT_EQ(title->frame().size.width, title->intrinsicContentSize().width);
}

TEST_F(AutoLayoutTest, MultiLineLabelCellSizesItself) {
    auto cell = New<UIView>(CGRect{0, 0, 300, 44});
    auto label = makeLabel("A long comment that wraps over several lines when the cell is narrow enough to need it");
    // Zero means no limit on the number of lines.
    label->setNumberOfLines(0);
    cell->addSubview(label);
    makeConstraints(label, [&](ConstraintMaker& make) { make.edges().equalTo(cell).insets({10, 15, 10, 15}); });

    // The width is required at 300 while the height is only a weak wish for 0, so the content
    // decides the height.
    CGSize fitting = cell->systemLayoutSizeFittingSize({300, 0}, UILayoutPriorityRequired,
                                                       UILayoutPriorityFittingSizeLevel);
    // The insets leave 300 - 15 - 15 = 270 for the text, and 10 above and below add 20 to the
    // cell's height.
    const CGSize wrapped = label->sizeThatFits({270, 0});
    // A width of 0 counts as no limit, so this is the size of the unwrapped text.
    const CGSize oneLine = label->sizeThatFits({0, 0});
    ASSERT_GT(wrapped.height, oneLine.height);  // it does wrap
    EXPECT_EQ(fitting, (CGSize{300, wrapped.height + 20}));
    EXPECT_EQ(cell->frame(), (CGRect{0, 0, 300, 44}));  // measuring moves nothing

    // Compressed without a width: the text on one line.
    EXPECT_EQ(cell->systemLayoutSizeFittingSize(UILayoutFittingCompressedSize),
              (CGSize{oneLine.width + 30, oneLine.height + 20}));

    // With a preferred width the label wraps there instead.
    label->setPreferredMaxLayoutWidth(100);
    // The cell's compressed size now follows the text wrapped at 100, with the same 30 and 20 of
    // insets around it.
    const CGSize narrow = label->sizeThatFits({100, 0});
    EXPECT_EQ(cell->systemLayoutSizeFittingSize(UILayoutFittingCompressedSize),
              (CGSize{narrow.width + 30, narrow.height + 20}));
}

TEST_F(AutoLayoutTest, ExpandedFittingSizeStopsAtTheLimits) {
    auto panel = New<UIView>(CGRect{0, 0, 100, 40});
    auto inner = New<UIView>();
    panel->addSubview(inner);
    // The panel is tied to the inner view on all edges, so limits on the inner view are limits on
    // the panel. Expanding stops at the upper bounds, 200 × 60, and compressing at the lower ones,
    // 10 × 10.
    makeConstraints(inner, [&](ConstraintMaker& make) {
        make.edges().equalTo(panel);
        make.width().lessThanOrEqualTo(200);
        make.height().lessThanOrEqualTo(60);
        make.width().height().greaterThanOrEqualTo(10);
    });
    EXPECT_EQ(panel->systemLayoutSizeFittingSize(UILayoutFittingExpandedSize), (CGSize{200, 60}));
    EXPECT_EQ(panel->systemLayoutSizeFittingSize(UILayoutFittingCompressedSize), (CGSize{10, 10}));
}

// --- Conflicts ------------------------------------------------------------------------------------

TEST_F(AutoLayoutTest, UnsatisfiableRequiredConstraintIsReportedOnceAndBroken) {
    auto a = add();
    makeConstraints(a, [&](ConstraintMaker& make) {
        make.left().top().equalTo(root);
        make.height().equalTo(10);
    });
    auto first = makeConstraints(a, [&](ConstraintMaker& make) { make.width().equalTo(100); }).at(0);
    ::testing::internal::CaptureStderr();
    // Made after the capture starts, so a report is counted whether it is written when the
    // constraint is added or during layout.
    auto second = makeConstraints(a, [&](ConstraintMaker& make) { make.width().equalTo(200); }).at(0);
    root->layoutIfNeeded();
    root->layoutIfNeeded();
    // Forces another full pass on top of the repeated calls, to show that the same conflict is not
    // reported again.
    a->setNeedsLayout();
    root->layoutIfNeeded();
    std::string output = ::testing::internal::GetCapturedStderr();
    int reports = 0;
    for (auto at = output.find("Unable to satisfy"); at != std::string::npos; at = output.find("Unable to satisfy", at + 1))
        ++reports;
    EXPECT_EQ(reports, 1) << output;
    // The constraint that was there first holds. The later one is left out of the solution but
    // stays active.
    EXPECT_EQ(a->frame().size.width, 100);
    EXPECT_TRUE(second->isActive());

    // Width constraints live on the view itself, so that is where it is removed. The next pass
    // takes up the 200 that had been set aside.
    a->removeConstraint(first);
    root->layoutIfNeeded();
    EXPECT_EQ(a->frame().size.width, 200);
}

// --- Tree changes -------------------------------------------------------------------------------

TEST_F(AutoLayoutTest, RemovingFromSuperviewDropsConstraintsToTheOldTree) {
    auto box = add();
    auto inner = New<UIView>();
    box->addSubview(inner);
    auto outer = makeConstraints(box, [&](ConstraintMaker& make) {
        make.edges().equalTo(root).insets({10, 10, 10, 10});
    });
    // Splits across two holders: left and top are stored on the box, the size on the inner view.
    // Both lie inside the subtree that is taken out.
    auto own = makeConstraints(inner, [&](ConstraintMaker& make) {
        make.left().top().equalTo(box).offset(5);
        make.size().equalTo(CGSize{20, 30});
    });
    auto sibling = add();
    auto across = makeConstraints(sibling, [&](ConstraintMaker& make) {
        // Reaches into the box from outside. The sibling's x is the box's 10 plus the inner view's
        // 5 and its width of 20, so 35.
        make.left().equalTo(inner->layoutRight());
        make.top().equalTo(root);
        make.size().equalTo(CGSize{1, 1});
    });
    root->layoutIfNeeded();
    EXPECT_EQ(sibling->frame(), (CGRect{35, 0, 1, 1}));

    // What decides is whether both ends are still in one tree: the box's edges and the sibling's
    // left are cut, while the sibling's own top to the root remains.
    box->removeFromSuperview();
    EXPECT_TRUE(root->constraints().empty() || root->constraints().size() == 1u);
    for (const auto& c : outer) EXPECT_FALSE(c->isActive());
    EXPECT_FALSE(across[0]->isActive());
    EXPECT_TRUE(across[1]->isActive());
    for (const auto& c : own) EXPECT_TRUE(c->isActive());  // within the subtree: kept
    // The inner view's left and top; its width and height are stored on itself.
    EXPECT_EQ(box->constraints().size(), 2u);

    // The detached subtree lays out on its own.
    box->setFrame({0, 0, 100, 100});
    box->layoutIfNeeded();
    EXPECT_EQ(inner->frame(), (CGRect{5, 5, 20, 30}));

    // And joins another tree with its constraints.
    auto other = New<UIView>(CGRect{0, 0, 200, 200});
    other->addSubview(box);
    // The box was given no size of its own before, so it needs one here: (200 - 50) / 2 = 75 on
    // both axes. The inner view's constraints are not made again.
    makeConstraints(box, [&](ConstraintMaker& make) { make.center().equalTo(other); make.size().equalTo(CGSize{50, 50}); });
    other->layoutIfNeeded();
    EXPECT_EQ(box->frame(), (CGRect{75, 75, 50, 50}));
    EXPECT_EQ(inner->frame(), (CGRect{5, 5, 20, 30}));
}

TEST_F(AutoLayoutTest, MovingToAnotherSuperviewDropsConstraintsToTheOldOne) {
    auto left = add(CGRect{0, 0, 160, 480});
    auto right = add(CGRect{160, 0, 160, 480});
    auto a = New<UIView>();
    left->addSubview(a);
    auto made = makeConstraints(a, [&](ConstraintMaker& make) { make.edges().equalTo(left); });
    // Adding to a new parent without removing first must cut the constraints to the old parent
    // just as a removal does.
    right->addSubview(a);
    for (const auto& c : made) EXPECT_FALSE(c->isActive());
    EXPECT_TRUE(left->constraints().empty());
    remakeConstraints(a, [&](ConstraintMaker& make) { make.edges().equalTo(right).insets({1, 1, 1, 1}); });
    root->layoutIfNeeded();
    // Relative to the new parent, which is 160 × 480: 160 - 2 = 158 and 480 - 2 = 478.
    EXPECT_EQ(a->frame(), (CGRect{1, 1, 158, 478}));
}

TEST_F(AutoLayoutTest, ConstrainedSubtreeBuiltDetachedJoinsTheTree) {
    auto card = New<UIView>();
    auto icon = New<UIView>();
    card->addSubview(icon);
    makeConstraints(icon, [&](ConstraintMaker& make) {
        make.center().equalTo(card);
        make.size().equalTo(CGSize{40, 40});
    });
    root->addSubview(card);
    // Joins the root first, since the edges need a common ancestor. A bottom inset of 380 leaves a
    // height of 100, so the icon centres at (160, 50) and starts at (140, 30).
    makeConstraints(card, [&](ConstraintMaker& make) { make.edges().equalTo(root).insets({0, 0, 380, 0}); });
    root->layoutIfNeeded();
    EXPECT_EQ(card->frame(), (CGRect{0, 0, 320, 100}));
    EXPECT_EQ(icon->frame(), (CGRect{140, 30, 40, 40}));
}

TEST_F(AutoLayoutTest, NestedSubtreesBuiltDetachedJoinLevelByLevel) {
    // A cell joins its page, the page joins the root: each join hands the
    // constraints on, with what changed in between.
    auto page = New<UIView>();
    auto cell = New<UIView>();
    auto icon = New<UIView>();
    cell->addSubview(icon);
    // Kept apart from the icon's other constraints so that its constant can be changed between two
    // joins.
    auto iconLeft = makeConstraints(icon, [&](ConstraintMaker& make) { make.left().equalTo(cell).offset(4); }).at(0);
    makeConstraints(icon, [&](ConstraintMaker& make) {
        make.top().equalTo(cell).offset(4);
        make.size().equalTo(CGSize{20, 20});
    });
    page->addSubview(cell);
    auto cellTop = makeConstraints(cell, [&](ConstraintMaker& make) { make.top().equalTo(page).offset(20); }).at(0);
    makeConstraints(cell, [&](ConstraintMaker& make) {
        make.left().equalTo(page).offset(10);
        make.size().equalTo(CGSize{100, 50});
    });
    // Changed after the cell joined the page but before the page joins the root, so the new value
    // has to be carried along: the icon ends at x = 6, not 4.
    iconLeft->setConstant(6);
    root->addSubview(page);
    // Changed after the last join, so this one must reach the tree that is already in place; the
    // cell ends at y = 30.
    cellTop->setConstant(30);
    makeConstraints(page, [&](ConstraintMaker& make) { make.edges().equalTo(root).insets({0, 0, 380, 0}); });
    root->layoutIfNeeded();
    EXPECT_EQ(page->frame(), (CGRect{0, 0, 320, 100}));
    EXPECT_EQ(cell->frame(), (CGRect{10, 30, 100, 50}));
    EXPECT_EQ(icon->frame(), (CGRect{6, 4, 20, 20}));

    // Taken out and put back: its own size and its icon's constraints come along again.
    cell->removeFromSuperview();
    page->addSubview(cell);
    // Removal cut the cell's left and top to the page, and adding it back does not restore them.
    // With new ones at zero the cell moves to (0, 0), which also shows that the old 30 no longer
    // applies.
    makeConstraints(cell, [&](ConstraintMaker& make) { make.left().top().equalTo(page); });
    root->layoutIfNeeded();
    EXPECT_EQ(cell->frame(), (CGRect{0, 0, 100, 50}));
    EXPECT_EQ(icon->frame(), (CGRect{6, 4, 20, 20}));
}

// A plain view that reports itself as a window, which gives the layout code a window at the top of
// the tree without a UIWindow or the application's window list.
class AutoLayoutWindow : public UIView {
public:
    using UIView::UIView;
    bool isWindow() const override { return true; }
};

TEST_F(AutoLayoutTest, WindowSolvesInWindowCoordinatesOnItsQueuedPass) {
    auto window = New<AutoLayoutWindow>(CGRect{0, 0, 320, 480});
    auto content = New<UIView>(CGRect{0, 64, 320, 416});  // autoresizing, below a bar
    window->addSubview(content);
    auto badge = New<UILabel>();
    badge->setText("12");
    content->addSubview(badge);
    makeConstraints(badge, [&](ConstraintMaker& make) {
        make.top().equalTo(content).offset(8);
        make.right().equalTo(content).offset(-8);
    });
    // No layoutIfNeeded is called before this: the pass must have been queued by the changes
    // above, and advancing by zero runs what is due.
    RunLoop::main().advance(0);  // the window's layout pass
    const CGSize natural = badge->intrinsicContentSize();
    // The badge's right edge is 320 - 8 = 312 in its parent. Its size comes from the text, as no
    // width or height is constrained.
    EXPECT_EQ(badge->frame(), (CGRect{312 - natural.width, 8, natural.width, natural.height}));
    EXPECT_EQ(badge->layoutFrame().y, 72);  // the engine works in window coordinates

    // The new width of 200 moves the right edge to 192. The y within the parent stays 8 even
    // though the parent moved down from 64 to 100.
    content->setFrame({0, 100, 200, 380});  // the pin follows the new frame
    window->layoutIfNeeded();
    EXPECT_EQ(badge->frame(), (CGRect{192 - natural.width, 8, natural.width, natural.height}));
}

// A container that places its rows by hand in layoutSubviews, as a list does.
class RowsView : public UIView {
public:
    using UIView::UIView;
    // Stacks the subviews in their order, each 50 high and as wide as the container. These frames
    // come from code, so they are known only once this has run.
    void layoutSubviews() override {
        CGFloat y = 0;
        for (const auto& row : subviews()) {
            row->setFrame({0, y, bounds().size.width, 50});
            y += 50;
        }
    }
};

TEST_F(AutoLayoutTest, ViewsPlacedInLayoutSubviewsGetTheirConstrainedContentInOnePass) {
    auto rows = New<RowsView>(CGRect{0, 0, 320, 480});
    root->addSubview(rows);
    auto row = New<UIView>();
    // An anonymous first row, which pushes the row under test to y = 50 so that its position
    // differs from its initial zero.
    rows->addSubview(New<UIView>());
    rows->addSubview(row);
    auto dot = New<UIView>();
    row->addSubview(dot);
    makeConstraints(dot, [&](ConstraintMaker& make) {
        make.right().equalTo(row).offset(-10);
        make.centerY().equalTo(row);
        make.size().equalTo(CGSize{8, 8});
    });
    // A single call has to place the rows and then solve the dot against its row's new frame. Its
    // right edge is 320 - 10 = 310, so x is 302, and centring 8 in 50 gives y = 21.
    root->layoutIfNeeded();
    EXPECT_EQ(row->frame(), (CGRect{0, 50, 320, 50}));
    EXPECT_EQ(dot->frame(), (CGRect{302, 21, 8, 8}));
}

}  // namespace
