/*
 * Builds small sets of layout constraints over test items, lets a LayoutEngine solve them and
 * compares the frames the items receive with values worked out by hand. A test makes constraints,
 * adds them through addAll and calls solve; frames are read after that, since changed constants,
 * priorities and root frames show up with the next solve. The fixture supplies one engine and a
 * root pinned to its own frame, from which the other positions follow. Parameterized cases cover
 * single solves, while the later tests cover changes, broken required constraints and their log
 * output, object lifetimes and fitting sizes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "LayoutTestItems.h"
#include "core/Log.h"
#include "layout/LayoutConstraint.h"
#include "layout/LayoutEngine.h"

namespace {

using A = NSLayoutAttribute;
using R = NSLayoutRelation;
using ItemRef = std::shared_ptr<TestItem>;

// Relates two attributes as first = multiplier * second + constant, or with an inequality in place
// of the equals sign. The overload below is picked when the fourth argument is a number, and there
// a fifth argument is the priority.
Ref<NSLayoutConstraint> make(const ItemRef& first, A firstAttribute, R relation, const ItemRef& second,
                             A secondAttribute, double multiplier = 1, double constant = 0,
                             LayoutPriority priority = LayoutPriorityRequired) {
    auto c = NSLayoutConstraint::constraintWithItem(first, firstAttribute, relation, second, secondAttribute,
                                                    multiplier, constant);
    // The priority is set before the constraint reaches an engine, so adding it installs it at its
    // final strength.
    c->setPriority(priority);
    return c;
}

// "first.attribute relation constant" (sizes only).
Ref<NSLayoutConstraint> make(const ItemRef& first, A attribute, R relation, double constant,
                             LayoutPriority priority = LayoutPriorityRequired) {
    // Without a second item the constant is the whole right-hand side. That works for sizes, but a
    // location built this way is invalid, which InvalidConstraintsAreRefused makes use of.
    auto c = NSLayoutConstraint::constraintWithItem(first, attribute, relation, nullptr, A::NotAnAttribute, 1,
                                                    constant);
    c->setPriority(priority);
    return c;
}

// std::to_string writes floating-point values with six decimals, so comparing these strings
// ignores solver noise smaller than that, and a failure prints both rectangles in readable form.
std::string str(const LayoutRect& r) {
    return "{" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + ", " +
           std::to_string(r.height) + "}";
}

// The macro is variadic because the preprocessor would split a rectangle at its commas. The item's
// source text is added to the message, which tells a and b apart when one test checks both.
#define EXPECT_FRAME(item, ...) EXPECT_EQ(str((item)->layoutFrame()), str(LayoutRect{__VA_ARGS__})) << #item

// A 320 x 480 root that translates its frame, and three constrained items.
class LayoutEngineTest : public ::testing::Test {
protected:
    // Root is added by hand because its frame has to be known to the engine as a pin. The other
    // items need no such call: a constraint that names them is enough to get them solved.
    void SetUp() override {
        root->frame = {0, 0, 320, 480};
        engine.addItem(*root);
    }
    // ASSERT_TRUE returns from this function only, so after a refusal the remaining constraints
    // are not added, yet the calling test runs on. Constraints go in by list order, which matters
    // when two required ones conflict.
    void addAll(const std::vector<Ref<NSLayoutConstraint>>& constraints) {
        for (const auto& c : constraints) ASSERT_TRUE(engine.addConstraint(c)) << c->description();
    }
    // left, top, width, height of an item as constraints against root.
    std::vector<Ref<NSLayoutConstraint>> place(const ItemRef& item, double x, double y, double w, double h) {
        return {make(item, A::Left, R::Equal, root, A::Left, 1, x), make(item, A::Top, R::Equal, root, A::Top, 1, y),
                make(item, A::Width, R::Equal, w), make(item, A::Height, R::Equal, h)};
    }

    // Members are destroyed in reverse order of declaration, so the items declared below go away
    // while the engine still exists. LayoutEngineLifetime covers the opposite order.
    LayoutEngine engine;
    ItemRef root = makeItem("root", true);
    ItemRef a = makeItem("a");
    ItemRef b = makeItem("b");
    ItemRef c = makeItem("c");
};

// ---------------------------------------------------------------------------
// A table of constraint systems and the frames they must give.

struct SystemCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits or underscores.
    std::string name;
    // A function rather than a finished list, because the table is set up before any fixture
    // exists; the items are handed in when the test runs. It may also prepare the items, as
    // baselinesAlign does.
    std::function<std::vector<Ref<NSLayoutConstraint>>(const ItemRef& root, const ItemRef& a, const ItemRef& b)>
        build;
    LayoutRect a, b;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// SystemCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const SystemCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds GetParam without a second ::testing::Test base; TestWithParam would
// bring one in beside the one from LayoutEngineTest.
class LayoutSystems : public LayoutEngineTest, public ::testing::WithParamInterface<SystemCase> {};

TEST_P(LayoutSystems, GiveTheExpectedFrames) {
    const SystemCase& system = GetParam();
    addAll(system.build(root, a, b));
    engine.solve();
    EXPECT_FRAME(a, system.a.x, system.a.y, system.a.width, system.a.height);
    EXPECT_FRAME(b, system.b.x, system.b.y, system.b.width, system.b.height);
    // Root's pin must survive each system: a preference that cannot be met has to give way and not
    // stretch the root.
    EXPECT_FRAME(root, 0, 0, 320, 480);
}

// Takes the left list by value, so appending changes neither operand. The right list follows the
// left one, which keeps the order of installation predictable.
std::vector<Ref<NSLayoutConstraint>> operator+(std::vector<Ref<NSLayoutConstraint>> x,
                                               const std::vector<Ref<NSLayoutConstraint>>& y) {
    x.insert(x.end(), y.begin(), y.end());
    return x;
}

// A free function because the table's lambdas have no fixture to call into. x and y are offsets
// from root's edges, not absolute: with root at (100, 50), offsets of 0 give a frame at (100, 50).
std::vector<Ref<NSLayoutConstraint>> fixed(const ItemRef& item, const ItemRef& root, double x, double y, double w,
                                           double h) {
    return {make(item, A::Left, R::Equal, root, A::Left, 1, x), make(item, A::Top, R::Equal, root, A::Top, 1, y),
            make(item, A::Width, R::Equal, w), make(item, A::Height, R::Equal, h)};
}

// Each entry gives a name, a builder, then the expected frames of a and b in that order. The
// closing lambda replaces the default numeric suffix with the entry's name.
INSTANTIATE_TEST_SUITE_P(
    Table, LayoutSystems,
    ::testing::Values(
        SystemCase{"pinnedEdgesWithInsets",
                   [](auto& root, auto& a, auto& b) {
                       // Insets on the far edges are negative constants. a runs from 10 to 320 -
                       // 20 = 300 and from 30 to 480 - 40 = 440, giving 290 x 410. b runs from 15
                       // to 295 and starts one below a, at 441.
                       return std::vector{make(a, A::Left, R::Equal, root, A::Left, 1, 10),
                                          make(a, A::Right, R::Equal, root, A::Right, 1, -20),
                                          make(a, A::Top, R::Equal, root, A::Top, 1, 30),
                                          make(a, A::Bottom, R::Equal, root, A::Bottom, 1, -40),
                                          make(b, A::Leading, R::Equal, a, A::Leading, 1, 5),
                                          make(b, A::Trailing, R::Equal, a, A::Trailing, 1, -5),
                                          make(b, A::Top, R::Equal, a, A::Bottom, 1, 1),
                                          make(b, A::Height, R::Equal, 9)};
                   },
                   {10, 30, 290, 410}, {15, 441, 280, 9}},
        SystemCase{"centreAndFixedSize",
                   [](auto& root, auto& a, auto& b) {
                       // Root's centre is (160, 240), so a starts at 160 - 50 = 110 and 240 - 25 =
                       // 215. b's centre is (160 + 30, 215), and half of its size of 20 comes off
                       // each, giving (180, 205).
                       return std::vector{make(a, A::CenterX, R::Equal, root, A::CenterX),
                                          make(a, A::CenterY, R::Equal, root, A::CenterY),
                                          make(a, A::Width, R::Equal, 100), make(a, A::Height, R::Equal, 50),
                                          make(b, A::CenterX, R::Equal, a, A::CenterX, 1, 30),
                                          make(b, A::CenterY, R::Equal, a, A::Top),
                                          make(b, A::Width, R::Equal, 20), make(b, A::Height, R::Equal, 20)};
                   },
                   {110, 215, 100, 50}, {180, 205, 20, 20}},
        SystemCase{"equalWidthsWithMultiplierHalf",
                   [](auto& root, auto& a, auto& b) {
                       // The sizes form a chain: a's width is 320 * 0.5 = 160, its height 160 *
                       // 0.25 = 40 through a constraint of a on itself, and b's width 160 * 0.5 +
                       // 5 = 85.
                       return std::vector{make(a, A::Left, R::Equal, root, A::Left),
                                          make(a, A::Top, R::Equal, root, A::Top),
                                          make(a, A::Width, R::Equal, root, A::Width, 0.5),
                                          make(a, A::Height, R::Equal, a, A::Width, 0.25),
                                          make(b, A::Left, R::Equal, a, A::Right),
                                          make(b, A::Top, R::Equal, a, A::Bottom),
                                          make(b, A::Width, R::Equal, a, A::Width, 0.5, 5),
                                          make(b, A::Height, R::Equal, a, A::Height)};
                   },
                   {0, 0, 160, 40}, {160, 40, 85, 40}},
        SystemCase{"higherPriorityWidthWins",
                   [](auto& root, auto& a, auto& b) {
                       auto list = fixed(b, root, 0, 100, 10, 10);
                       list.push_back(make(a, A::Left, R::Equal, root, A::Left));
                       list.push_back(make(a, A::Top, R::Equal, root, A::Top));
                       list.push_back(make(a, A::Height, R::Equal, 10));
                       // Priorities act as ranked levels, not as weights to add up: the twenty
                       // constraints at 250 would total 5000 against this 750, yet the width must
                       // stay 200.
                       list.push_back(make(a, A::Width, R::Equal, 200, 750));
                       // Many lower ones together do not outweigh it.
                       for (int i = 0; i < 20; ++i) list.push_back(make(a, A::Width, R::Equal, 100, 250));
                       return list;
                   },
                   {0, 0, 200, 10}, {0, 100, 10, 10}},
        SystemCase{"requiredBeatsOptional",
                   [](auto& root, auto& a, auto& b) {
                       // Even 999 is optional and loses to a required constraint. a keeps 100
                       // instead of 300, and b, fixed at 50 from a's right edge, ends at 150
                       // although it prefers root's right edge at 320.
                       return fixed(a, root, 0, 0, 100, 10) +
                              std::vector{make(a, A::Width, R::Equal, 300, 999),
                                          make(b, A::Left, R::Equal, a, A::Right),
                                          make(b, A::Right, R::Equal, root, A::Right, 1, 0, 999),
                                          make(b, A::Width, R::Equal, 50),
                                          make(b, A::Top, R::Equal, a, A::Top), make(b, A::Height, R::Equal, 10)};
                   },
                   {0, 0, 100, 10}, {100, 0, 50, 10}},
        SystemCase{"minimumWidthHolds",
                   [](auto& root, auto& a, auto& b) {
                       // An optional constraint that cannot be met is still approached as closely
                       // as possible: a wants 100 and stops at the minimum of 150. b wants 170,
                       // which already satisfies its minimum, so the inequality has no effect.
                       return std::vector{make(a, A::Left, R::Equal, root, A::Left),
                                          make(a, A::Top, R::Equal, root, A::Top),
                                          make(a, A::Height, R::Equal, 10),
                                          make(a, A::Width, R::GreaterThanOrEqual, 150),
                                          make(a, A::Width, R::Equal, 100, 750),
                                          make(b, A::Left, R::Equal, root, A::Left),
                                          make(b, A::Top, R::Equal, a, A::Bottom),
                                          make(b, A::Height, R::Equal, 10),
                                          make(b, A::Width, R::GreaterThanOrEqual, 150),
                                          make(b, A::Width, R::Equal, 170, 750)};
                   },
                   {0, 0, 150, 10}, {0, 10, 170, 10}},
        SystemCase{"maximumWidthAgainstAFixedSuperview",
                   [](auto& root, auto& a, auto& b) {
                       // a would like to reach 310, which needs a width of 300, but the cap holds
                       // it at 200 and its right edge at 210. b then starts at 260 and has 320 -
                       // 260 = 60 left of the 200 it prefers.
                       return std::vector{make(a, A::Left, R::Equal, root, A::Left, 1, 10),
                                          make(a, A::Right, R::Equal, root, A::Right, 1, -10, 500),
                                          make(a, A::Width, R::LessThanOrEqual, 200),
                                          make(a, A::Top, R::Equal, root, A::Top),
                                          make(a, A::Height, R::Equal, 10),
                                          // b's right stays inside the root whatever it prefers.
                                          make(b, A::Right, R::LessThanOrEqual, root, A::Right),
                                          make(b, A::Left, R::Equal, a, A::Right, 1, 50),
                                          make(b, A::Width, R::Equal, 200, 250),
                                          make(b, A::Top, R::Equal, a, A::Bottom),
                                          make(b, A::Height, R::Equal, 10)};
                   },
                   {10, 0, 200, 10}, {260, 10, 60, 10}},
        SystemCase{"baselinesAlign",
                   [](auto& root, auto& a, auto& b) {
                       // The baseline is measured down from the item's top. b's bottom lies at 100
                       // + 30 = 130, so a's top must be 130 - 15 = 115, and its left edge is 50 +
                       // 8 = 58.
                       a->baseline = 15;  // b has none: its baseline is its bottom
                       return fixed(b, root, 0, 100, 50, 30) +
                              std::vector{make(a, A::FirstBaseline, R::Equal, b, A::LastBaseline),
                                          make(a, A::Left, R::Equal, b, A::Right, 1, 8),
                                          make(a, A::Width, R::Equal, 40), make(a, A::Height, R::Equal, 20)};
                   },
                   {58, 115, 40, 20}, {0, 100, 50, 30}}),
    [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// Intrinsic sizes: hugging and compression resistance.

TEST_F(LayoutEngineTest, RequiredEdgesTruncateALabelWiderThanItsContainer) {
    a->intrinsic = {120, 20};
    // Kept in a variable so that its priority can be lowered after installation. With a's left
    // edge at 10 and b's right edge at 110, it leaves 100 for a label that wants 120.
    auto edge = make(a, A::Right, R::LessThanOrEqual, b, A::Right);
    addAll(fixed(b, root, 10, 10, 100, 40));
    addAll({make(a, A::Left, R::Equal, b, A::Left), edge, make(a, A::Top, R::Equal, b, A::Top)});
    engine.solve();
    EXPECT_FRAME(a, 10, 10, 100, 20);  // compression 750 gives way; height from the intrinsic size

    // Below the compression resistance the edge gives way instead.
    edge->setPriority(700);
    // The new priority takes effect without removing and adding the constraint again; solving is
    // enough.
    engine.solve();
    EXPECT_FRAME(a, 10, 10, 120, 20);
}

TEST_F(LayoutEngineTest, TheLabelWithLowerHuggingStretchesInARow) {
    a->intrinsic = {100, 20};
    b->intrinsic = {60, 20};
    // One step above a's default hugging is enough to decide who stretches. b keeps 60 and starts
    // at 320 - 60 = 260, and a fills up to 260 - 8 = 252.
    b->setContentHuggingPriority(251, LayoutAxis::Horizontal);
    addAll({make(a, A::Left, R::Equal, root, A::Left), make(b, A::Left, R::Equal, a, A::Right, 1, 8),
            make(b, A::Right, R::Equal, root, A::Right), make(a, A::Top, R::Equal, root, A::Top),
            make(b, A::Top, R::Equal, root, A::Top)});
    engine.solve();
    EXPECT_FRAME(a, 0, 0, 252, 20);
    EXPECT_FRAME(b, 260, 0, 60, 20);

    // Swap the hugging priorities: now b stretches.
    a->setContentHuggingPriority(300, LayoutAxis::Horizontal);
    // a at 300 now outranks b at 251, so a returns to 100 and b takes 320 - 108 = 212.
    engine.solve();
    EXPECT_FRAME(a, 0, 0, 100, 20);
    EXPECT_FRAME(b, 108, 0, 212, 20);
}

TEST_F(LayoutEngineTest, TheLabelWithLowerCompressionResistanceIsCompressed) {
    a->intrinsic = {200, 20};
    b->intrinsic = {200, 20};
    // The labels want 400 in a row of 320. b resists slightly more than a's default 750, so a
    // gives up the whole 80 instead of the two sharing it.
    b->setContentCompressionResistancePriority(751, LayoutAxis::Horizontal);
    addAll({make(a, A::Left, R::Equal, root, A::Left), make(b, A::Left, R::Equal, a, A::Right),
            make(b, A::Right, R::Equal, root, A::Right), make(a, A::Top, R::Equal, root, A::Top),
            make(b, A::Top, R::Equal, root, A::Top)});
    engine.solve();
    EXPECT_FRAME(a, 0, 0, 120, 20);
    EXPECT_FRAME(b, 120, 0, 200, 20);

    // A new intrinsic size is picked up after invalidation.
    b->intrinsic = {150, 20};
    engine.solve();
    EXPECT_FRAME(b, 120, 0, 200, 20);  // not invalidated yet
    b->invalidateLayoutMetrics();
    engine.solve();
    EXPECT_FRAME(a, 0, 0, 170, 20);
    EXPECT_FRAME(b, 170, 0, 150, 20);
}

// ---------------------------------------------------------------------------
// Changing things later.

TEST_F(LayoutEngineTest, AChangedConstantMovesTheFrame) {
    auto left = make(a, A::Left, R::Equal, root, A::Left, 1, 10);
    // Optional, so that it can yield to the required right bound when a step asks for more room
    // than there is.
    auto width = make(a, A::Width, R::Equal, 100, 750);
    addAll({left, width, make(a, A::Right, R::LessThanOrEqual, root, A::Right), make(a, A::Top, R::Equal, root, A::Top),
            make(a, A::Height, R::Equal, 10)});
    engine.solve();
    EXPECT_FRAME(a, 10, 0, 100, 10);
    // Taken after the first solve as the baseline for the check at the end: changing constants
    // must not leave extra constraints behind in the solver.
    const std::size_t installed = engine.solverConstraintCount();
    struct Step {
        double left, width;
        LayoutRect frame;
    };
    // The steps share one engine, so each starts from the previous solution. With left at 50 a
    // width of 400 is cut to 320 - 50 = 270, with left at -20 to 340, and the last step checks
    // that the cap lets go again.
    for (const Step& step : {Step{50, 100, {50, 0, 100, 10}}, Step{50, 400, {50, 0, 270, 10}},
                             Step{-20, 400, {-20, 0, 340, 10}}, Step{0, 64, {0, 0, 64, 10}}}) {
        left->setConstant(step.left);
        width->setConstant(step.width);
        engine.solve();
        EXPECT_FRAME(a, step.frame.x, step.frame.y, step.frame.width, step.frame.height);
    }
    EXPECT_EQ(engine.solverConstraintCount(), installed);
}

TEST_F(LayoutEngineTest, APriorityChangeReordersTheWinners) {
    auto wide = make(a, A::Width, R::Equal, 200, 500);
    auto narrow = make(a, A::Width, R::Equal, 100, 400);
    addAll({wide, narrow, make(a, A::Left, R::Equal, root, A::Left), make(a, A::Top, R::Equal, root, A::Top),
            make(a, A::Height, R::Equal, 10)});
    engine.solve();
    EXPECT_EQ(a->layoutFrame().width, 200);
    narrow->setPriority(600);
    engine.solve();
    EXPECT_EQ(a->layoutFrame().width, 100);
    // Here the constraints move across the border between optional and required, not just up and
    // down among the optional levels. 999 still loses to the required 100.
    narrow->setPriority(LayoutPriorityRequired);
    wide->setPriority(999);
    engine.solve();
    EXPECT_EQ(a->layoutFrame().width, 100);
}

TEST_F(LayoutEngineTest, DeactivatingAndRemovingFallBackToWhatRemains) {
    auto pinned = make(a, A::Width, R::Equal, 150);
    addAll({pinned, make(a, A::Width, R::Equal, 80, 250), make(a, A::Left, R::Equal, root, A::Left),
            make(a, A::Top, R::Equal, root, A::Top), make(a, A::Height, R::Equal, 10)});
    engine.solve();
    EXPECT_EQ(a->layoutFrame().width, 150);

    // Deactivating takes the constraint out of the engine at once, before the next solve, but the
    // frame changes to the fallback of 80 only when solved.
    pinned->setActive(false);
    EXPECT_FALSE(pinned->isActive());
    EXPECT_FALSE(engine.hasConstraint(*pinned));
    engine.solve();
    EXPECT_EQ(a->layoutFrame().width, 80);

    // Reactivation finds the engine through the items.
    pinned->setActive(true);
    EXPECT_TRUE(engine.hasConstraint(*pinned));
    engine.solve();
    EXPECT_EQ(a->layoutFrame().width, 150);

    // Removal through the engine must also clear the constraint's own active flag, so both sides
    // agree whichever one starts it. Of the five constraints added, four remain.
    engine.removeConstraint(pinned);
    EXPECT_FALSE(pinned->isActive());
    engine.solve();
    EXPECT_EQ(a->layoutFrame().width, 80);
    EXPECT_EQ(engine.constraints().size(), 4u);
}

TEST_F(LayoutEngineTest, AnAutoresizingItemFollowsItsFrame) {
    addAll({make(a, A::Left, R::Equal, root, A::Left, 1, 8), make(a, A::Right, R::Equal, root, A::Right, 1, -8),
            make(a, A::Top, R::Equal, root, A::Top, 1, 8), make(a, A::Bottom, R::Equal, root, A::Bottom, 1, -8)});
    engine.solve();
    EXPECT_FRAME(a, 8, 8, 304, 464);
    // The frame is assigned directly, with no invalidation call, and the next solve must notice
    // it. Results share one coordinate space with root's frame: a starts at 100 + 8 and 50 + 8,
    // and measures 200 - 16 by 100 - 16.
    root->frame = {100, 50, 200, 100};
    engine.solve();
    EXPECT_FRAME(root, 100, 50, 200, 100);
    EXPECT_FRAME(a, 108, 58, 184, 84);

    // Turning translation on pins b to its own frame; off again frees it.
    b->frame = {1, 2, 3, 4};
    engine.addItem(*b);
    b->setTranslatesAutoresizingMaskIntoConstraints(true);
    engine.solve();
    EXPECT_FRAME(b, 1, 2, 3, 4);
    // The pin has to be gone before the required constraints below are added, because they ask for
    // a different frame than {1, 2, 3, 4}.
    b->setTranslatesAutoresizingMaskIntoConstraints(false);
    addAll(fixed(b, root, 0, 0, 10, 10));
    engine.solve();
    EXPECT_FRAME(b, 100, 50, 10, 10);
}

// ---------------------------------------------------------------------------
// Required conflicts.

class ConflictTest : public LayoutEngineTest {
protected:
    // The level is set to Warning so that conflict reports are written whatever level was active
    // before. Capture starts last, which keeps the fixture's own setup out of the text.
    void SetUp() override {
        LayoutEngineTest::SetUp();
        previousLevel_ = Log::level();
        Log::setLevel(LogLevel::Warning);
        ::testing::internal::CaptureStderr();
    }
    // A started capture has to be ended exactly once, or stderr stays redirected for later tests.
    // A test that never called output() has its capture closed here.
    void TearDown() override {
        if (!captured_) ::testing::internal::GetCapturedStderr();
        Log::setLevel(previousLevel_);
    }
    // Ends the capture as it returns the text, so call it once per test and after the last solve
    // whose messages matter.
    std::string output() {
        captured_ = true;
        return ::testing::internal::GetCapturedStderr();
    }
    static int count(const std::string& text, const std::string& what) {
        int n = 0;
        for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }

private:
    LogLevel previousLevel_ = LogLevel::Warning;
    bool captured_ = false;
};

// When two required constraints conflict, the one installed later is marked broken. It stays
// active and is tried again on later solves, and the conflict is reported a single time.
TEST_F(ConflictTest, TheSecondRequiredWidthIsBrokenOnceAndAppliesWhenTheFirstGoes) {
    auto first = make(a, A::Width, R::Equal, 100);
    auto second = make(a, A::Width, R::Equal, 200);
    second->setIdentifier("second-width");
    addAll({make(a, A::Left, R::Equal, root, A::Left), make(a, A::Top, R::Equal, root, A::Top),
            make(a, A::Height, R::Equal, 10), first, make(b, A::Left, R::Equal, a, A::Right),
            make(b, A::Top, R::Equal, a, A::Top), make(b, A::Width, R::Equal, a, A::Width),
            make(b, A::Height, R::Equal, 10)});
    addAll({second});  // installed, but broken
    // The second solve has nothing new to do; it is there to show that the report is not repeated.
    engine.solve();
    engine.solve();
    EXPECT_TRUE(second->isActive());
    EXPECT_TRUE(engine.isBroken(*second));
    EXPECT_FALSE(engine.isBroken(*first));
    EXPECT_FRAME(a, 0, 0, 100, 10);
    EXPECT_FRAME(b, 100, 0, 100, 10);

    // Something unrelated changes: the retry fails silently.
    first->setPriority(LayoutPriorityRequired);
    // A real change that does not touch the conflict. It makes the engine work again, and second
    // must stay broken.
    root->frame = {0, 0, 330, 480};
    engine.solve();
    EXPECT_TRUE(engine.isBroken(*second));

    // With first gone nothing opposes 200, so the next solve brings second back without it being
    // added again. b follows through its equal width and its left edge at a's right.
    engine.removeConstraint(first);
    engine.solve();
    EXPECT_FALSE(engine.isBroken(*second));
    EXPECT_FRAME(a, 0, 0, 200, 10);
    EXPECT_FRAME(b, 200, 0, 200, 10);

    const std::string log = output();
    // The text covers the whole test, so one match shows that the repeated solves and the failed
    // retry were silent. The report has to name both sides of the conflict, with an identifier put
    // in front where one is set.
    EXPECT_EQ(count(log, "Unable to satisfy"), 1) << log;
    EXPECT_NE(log.find("a.width == 100"), std::string::npos) << log;
    EXPECT_NE(log.find("'second-width' a.width == 200"), std::string::npos) << log;
}

TEST_F(ConflictTest, AConstantThatBreaksARequiredBoundIsReportedAndRecovers) {
    auto width = make(a, A::Width, R::Equal, 100);
    addAll(fixed(b, root, 0, 0, 150, 10));
    addAll({width, make(a, A::Width, R::LessThanOrEqual, b, A::Width), make(a, A::Left, R::Equal, root, A::Left),
            make(a, A::Top, R::Equal, root, A::Top), make(a, A::Height, R::Equal, 10)});
    engine.solve();
    EXPECT_EQ(a->layoutFrame().width, 100);

    width->setConstant(400);
    engine.solve();
    EXPECT_TRUE(engine.isBroken(*width));
    // Once the width constraint is broken only the upper bound of 150 remains, so the exact width
    // is left open and just the bound is checked.
    EXPECT_LE(a->layoutFrame().width, 150);

    // 120 fits under 150, so a new constant alone is enough to repair a broken constraint.
    width->setConstant(120);
    engine.solve();
    EXPECT_FALSE(engine.isBroken(*width));
    EXPECT_EQ(a->layoutFrame().width, 120);
    EXPECT_EQ(count(output(), "Unable to satisfy"), 1);
}

TEST_F(ConflictTest, AConstraintAgainstAnAutoresizingFrameIsBrokenNotThePin) {
    root->frame = {0, 0, 320, 480};
    // Root's width of 320 comes from its frame, not from a constraint of the test. The explicit
    // constraint has to lose, and the log must still show the pin as the other side.
    auto tooWide = make(root, A::Width, R::Equal, 500);
    addAll({tooWide});
    engine.solve();
    EXPECT_TRUE(engine.isBroken(*tooWide));
    EXPECT_FRAME(root, 0, 0, 320, 480);
    const std::string log = output();
    EXPECT_NE(log.find("root.width == 320 (autoresizing frame)"), std::string::npos) << log;
}

TEST_F(LayoutEngineTest, InvalidConstraintsAreRefused) {
    const std::vector<Ref<NSLayoutConstraint>> invalid{
        make(a, A::Left, R::Equal, 10),                          // a location against a constant
        make(a, A::Left, R::Equal, b, A::Width),                 // a location against a size
        make(a, A::Left, R::Equal, b, A::Top),                   // locations on two axes
        make(a, A::Left, R::Equal, b, A::Left, 0, 10),           // multiplier 0 on a location
        make(a, A::NotAnAttribute, R::Equal, 10),                // no attribute
        make(a, A::Width, R::Equal, b, A::NotAnAttribute),       // second item without an attribute
        make(a, A::Width, R::Equal, b, A::Width, std::nan(""), 0),  // not a number
    };
    const LogLevel level = Log::level();
    Log::setLevel(LogLevel::Off);
    // These are EXPECT checks on purpose of control flow: an ASSERT would leave the test before
    // the log level is restored and silence the tests that run after it.
    for (const auto& c : invalid) {
        EXPECT_FALSE(c->invalidReason().empty()) << c->description();
        EXPECT_FALSE(engine.addConstraint(c)) << c->description();
        EXPECT_FALSE(c->isActive());
    }
    Log::setLevel(level);
    EXPECT_TRUE(engine.constraints().empty());
    // Sizes may relate across axes and to constants.
    EXPECT_TRUE(make(a, A::Width, R::Equal, b, A::Height, 2, 0)->invalidReason().empty());
    EXPECT_TRUE(make(a, A::Height, R::GreaterThanOrEqual, 4)->invalidReason().empty());
}

TEST_F(LayoutEngineTest, ADestroyedItemTakesItsConstraintsAlong) {
    auto d = makeItem("d");
    // Held by the test so its state can be checked after d is gone. The constraint does not keep d
    // alive, otherwise the reset below would destroy nothing.
    auto towardsD = make(a, A::Left, R::Equal, d, A::Right);
    addAll(fixed(d, root, 0, 0, 50, 50) + std::vector{towardsD, make(a, A::Top, R::Equal, root, A::Top),
                                                      make(a, A::Width, R::Equal, 10), make(a, A::Height, R::Equal, 10)});
    engine.solve();
    EXPECT_FRAME(a, 50, 0, 10, 10);
    const std::size_t before = engine.constraints().size();
    d.reset();
    EXPECT_FALSE(towardsD->isActive());
    // The five are the four that fix d and the one that ties a to it. a then has no horizontal
    // position left, so only its width is checked afterwards.
    EXPECT_EQ(engine.constraints().size(), before - 5);
    engine.solve();
    EXPECT_EQ(a->layoutFrame().width, 10);
}

// Uses plain TEST because the fixture's engine outlives its items. The inner block ends the
// engine's life while root, a and width still exist.
TEST(LayoutEngineLifetime, AnEngineGoneFirstLeavesItemsAndConstraintsUsable) {
    auto root = makeItem("root", true);
    auto a = makeItem("a");
    auto width = make(a, A::Width, R::Equal, 10);
    {
        LayoutEngine engine;
        engine.addItem(*root);
        ASSERT_TRUE(engine.addConstraint(width));
        engine.solve();
        EXPECT_EQ(a->layoutFrame().width, 10);
    }
    EXPECT_EQ(a->layoutEngine(), nullptr);
    EXPECT_FALSE(width->isActive());
    // Changed while no engine holds the constraint; the value is kept and used once another engine
    // takes it, giving 20 and not 10.
    width->setConstant(20);
    width->setActive(true);  // no engine to go to: only the flag
    EXPECT_TRUE(width->isActive());
    LayoutEngine other;
    // The constraint already counts as active here, and adding it must still install it in the new
    // engine.
    ASSERT_TRUE(other.addConstraint(width));
    other.solve();
    EXPECT_EQ(a->layoutFrame().width, 20);
}

// ---------------------------------------------------------------------------
// Height for width and fitting sizes.

class FittingTest : public LayoutEngineTest {
protected:
    // The vertical chain runs from the cell's top through text and spacer to its bottom, so the
    // cell needs at least 10 + text height + 4 + 10. Space beyond that goes to the spacer, which
    // has a minimum height but no preferred one.
    void SetUp() override {
        LayoutEngineTest::SetUp();
        cell->frame = {0, 0, 320, 44};
        engine.addItem(*cell);
        // A wrapping label with 15 pt side insets and 10 pt above, and a
        // spacer under it down to 10 pt above the cell's bottom.
        addAll({make(text, A::Left, R::Equal, cell, A::Left, 1, 15),
                make(text, A::Right, R::Equal, cell, A::Right, 1, -15),
                make(text, A::Top, R::Equal, cell, A::Top, 1, 10),
                make(spacer, A::Top, R::Equal, text, A::Bottom),
                make(spacer, A::Left, R::Equal, cell, A::Left), make(spacer, A::Width, R::Equal, 10),
                make(spacer, A::Height, R::GreaterThanOrEqual, 4),
                make(spacer, A::Bottom, R::Equal, cell, A::Bottom, 1, -10)});
    }

    ItemRef cell = makeItem("cell", true);
    // The expected sizes below follow from 10 pt per character and 20 pt per line: 50 characters
    // take 500 pt on a single line.
    std::shared_ptr<WrappingText> text = std::make_shared<WrappingText>("text", 50);
    ItemRef spacer = makeItem("spacer");
};

TEST_F(FittingTest, AWrappingLabelGetsTheHeightForItsSolvedWidth) {
    // The fixture's height of 44 would leave only 44 - 24 = 20 for the text, one line instead of
    // two. At 200 there is also room for the four lines needed later.
    cell->frame = {0, 0, 320, 200};
    engine.solve();
    EXPECT_FRAME(text, 15, 10, 290, 40);  // 29 characters per line: two lines
    // 100 characters at 29 per line need four lines, so 80 pt. No separate invalidation call is
    // needed after setCharacters.
    text->setCharacters(100);
    engine.solve();
    EXPECT_FRAME(text, 15, 10, 290, 80);
    const int measured = text->measurements;
    engine.solve();
    EXPECT_EQ(text->measurements, measured);  // nothing changed, nothing measured
}

TEST_F(FittingTest, CompressedAndExpandedSizes) {
    // Each axis has a target and a priority for reaching it. A required target is exact, while one
    // at the fitting level only pulls the size towards it and yields to stronger wishes such as
    // the text's own size.
    struct Case {
        const char* name;
        LayoutSize target;
        LayoutPriority horizontal, vertical;
        LayoutSize expected;
    };
    for (const Case& c : {
             // Width fixed at the table's width: two lines + 10 + 4 + 10.
             Case{"selfSizingCell", {320, 0}, LayoutPriorityRequired, LayoutPriorityFittingSizeLevel, {320, 64}},
             // 85 pt: 8 characters a line, seven lines.
             Case{"narrowCell", {115, 0}, LayoutPriorityRequired, LayoutPriorityFittingSizeLevel, {115, 164}},
             // Unconstrained: the text keeps its one-line width (compression 750 beats fitting 50).
             Case{"compressed", {0, 0}, LayoutPriorityFittingSizeLevel, LayoutPriorityFittingSizeLevel, {530, 44}},
             // Expanded: hugging keeps the width, the spacer has nothing holding it.
             Case{"expanded", {10000, 10000}, LayoutPriorityFittingSizeLevel, LayoutPriorityFittingSizeLevel,
                  {530, 10000}},
         }) {
        // The cell's own pin of 320 x 44 must not take part in this computation, or each case
        // would return that size. In the expanded case the spacer grows to 10000 - 10 - 20 - 10 =
        // 9960.
        const LayoutSize size = engine.fittingSize(*cell, c.target, c.horizontal, c.vertical);
        EXPECT_EQ(size.width, c.expected.width) << c.name;
        EXPECT_EQ(size.height, c.expected.height) << c.name;
        // The frames are back to the pinned ones afterwards.
        EXPECT_FRAME(cell, 0, 0, 320, 44);
        // 290 is the cell's 320 less the two insets of 15. No solve is called in this test, so
        // fittingSize itself must leave the text's frame matching the pinned cell, even after
        // trying widths such as 85 or 500.
        EXPECT_EQ(text->layoutFrame().width, 290) << c.name;
    }
}

}  // namespace
