// An engine solves late and hands whole trees over: whatever it defers, what
// the solver receives and the frames that come out must be the same as an
// engine that solves at once (and, for a hand-over, one that adds every item
// and constraint again).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "LayoutTestItems.h"
#include "core/Log.h"
#include "layout/LayoutConstraint.h"
#include "layout/LayoutEngine.h"

namespace {

using LazyItem = std::shared_ptr<TestItem>;
using LzA = NSLayoutAttribute;
using LzR = NSLayoutRelation;

// Builds first.attribute = second.attribute + constant, or the same with an inequality, with the
// multiplier fixed at 1. The priority is set before the constraint reaches an engine, so it does
// not count as a later change.
Ref<NSLayoutConstraint> lazyRelate(const LazyItem& first, NSLayoutAttribute firstAttribute, NSLayoutRelation relation,
                                   const LazyItem& second, NSLayoutAttribute secondAttribute, double constant = 0,
                                   LayoutPriority priority = LayoutPriorityRequired) {
    auto c = NSLayoutConstraint::constraintWithItem(first, firstAttribute, relation, second, secondAttribute, 1,
                                                    constant);
    c->setPriority(priority);
    return c;
}

// Without a second item the constant alone is the size the attribute is compared with.
Ref<NSLayoutConstraint> lazySize(const LazyItem& item, NSLayoutAttribute attribute, NSLayoutRelation relation,
                                 double constant, LayoutPriority priority = LayoutPriorityRequired) {
    auto c = NSLayoutConstraint::constraintWithItem(item, attribute, relation, nullptr,
                                                    NSLayoutAttribute::NotAnAttribute, 1, constant);
    c->setPriority(priority);
    return c;
}

// Turns a frame into text so that whole worlds can be compared and printed as lists. The numbers
// carry six decimals, so smaller differences do not show.
std::string lazyFrame(const LazyItem& item) {
    const LayoutRect r = item->layoutFrame();
    return item->layoutDescription() + " {" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " +
           std::to_string(r.width) + ", " + std::to_string(r.height) + "}";
}

// Warnings written while `run` runs.
std::string lazyWarnings(const std::function<void()>& run) {
    // The level is set so that warnings are written whatever was chosen before, and put back
    // afterwards. Only one capture of stderr can be active at a time, so calls must not be nested.
    const LogLevel level = Log::level();
    Log::setLevel(LogLevel::Warning);
    ::testing::internal::CaptureStderr();
    run();
    std::string out = ::testing::internal::GetCapturedStderr();
    Log::setLevel(level);
    return out;
}

int lazyCount(const std::string& text, const std::string& what) {
    int n = 0;
    // Moves on by one character after a hit, so overlapping hits would count separately.
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Items named alike in every world, so that two worlds describe alike.
struct LazyWorld {
    // Made with true, so its frame holds it in place: once added to an engine it brings four pins,
    // for left, top, width and height.
    LazyItem root = makeItem("root", true);
    LazyItem a = makeItem("a");
    LazyItem b = makeItem("b");
    LazyItem c = makeItem("c");
    // Declared after the items, so it is destroyed before them.
    LayoutEngine engine;
    // The script test compares isBroken for these by index, so a script has to fill the list in
    // the same order in both worlds.
    std::vector<Ref<NSLayoutConstraint>> held;  // what the steps change later

    // The intrinsic size lets scripts place "a" without giving it a width or height, and brings
    // its hugging priority into play.
    LazyWorld() {
        root->frame = {0, 0, 320, 480};
        a->intrinsic = {60, 20};
    }
    void add(const std::vector<Ref<NSLayoutConstraint>>& constraints) {
        for (const auto& constraint : constraints) engine.addConstraint(constraint);
    }
    std::vector<std::string> frames() const { return {lazyFrame(root), lazyFrame(a), lazyFrame(b), lazyFrame(c)}; }
};

// The steps run once on each of two worlds, so they must do the same both times and make their own
// constraints from the items of the world they are given. The name becomes part of the test's name
// and may hold only letters, digits and underscores.
struct LazyScript {
    const char* name;
    std::function<void(LazyWorld&)> steps;
};

// GoogleTest finds this by argument type and prints the name in place of the raw bytes of the
// struct.
void PrintTo(const LazyScript& script, std::ostream* os) { *os << script.name; }

const LazyScript kLazyScripts[] = {
    {"ambiguousWidths",  // nothing prefers a width between 10 and 300: the simplex's path decides
     [](LazyWorld& w) {
         // Both items fit in the 320 of the root at any shared width from 10 to 160, and even the
         // weak equality is then met. Equal frames therefore show that both solvers received the
         // same constraints in the same order.
         w.add({lazyRelate(w.b, LzA::Left, LzR::Equal, w.root, LzA::Left), lazyRelate(w.b, LzA::Top, LzR::Equal, w.root, LzA::Top),
                lazySize(w.b, LzA::Height, LzR::Equal, 10), lazySize(w.b, LzA::Width, LzR::GreaterThanOrEqual, 10),
                lazySize(w.b, LzA::Width, LzR::LessThanOrEqual, 300), lazyRelate(w.c, LzA::Left, LzR::GreaterThanOrEqual, w.b, LzA::Right),
                lazyRelate(w.c, LzA::Right, LzR::LessThanOrEqual, w.root, LzA::Right), lazyRelate(w.c, LzA::Top, LzR::Equal, w.b, LzA::Bottom),
                lazySize(w.c, LzA::Height, LzR::Equal, 10), lazyRelate(w.c, LzA::Width, LzR::Equal, w.b, LzA::Width, 0, 250)});
     }},
    {"addedThenRemovedBeforeTheFirstSolve",
     [](LazyWorld& w) {
         // Pinned and unpinned again, and a constraint that comes and goes.
         w.b->frame = {5, 6, 7, 8};
         // Pins "b" at {5, 6, 7, 8} and lets go again before the late engine has solved anything.
         // The constraints added below give "b" another place and size, so a pin left behind would
         // conflict with them.
         w.b->setTranslatesAutoresizingMaskIntoConstraints(true);
         w.engine.addItem(*w.b);
         w.b->setTranslatesAutoresizingMaskIntoConstraints(false);
         auto extra = lazySize(w.a, LzA::Width, LzR::Equal, 50, 500);
         w.add({lazyRelate(w.a, LzA::Left, LzR::Equal, w.root, LzA::Left, 8), lazyRelate(w.a, LzA::Top, LzR::Equal, w.root, LzA::Top, 8),
                extra, lazyRelate(w.b, LzA::Left, LzR::Equal, w.a, LzA::Right), lazyRelate(w.b, LzA::Top, LzR::Equal, w.a, LzA::Top),
                lazySize(w.b, LzA::Width, LzR::Equal, 30), lazySize(w.b, LzA::Height, LzR::Equal, 30)});
         // Removes a constraint that the late engine has not yet handed to its solver, while the
         // eager one has already worked with it.
         w.engine.removeConstraint(extra);
     }},
    {"constantChanges",
     [](LazyWorld& w) {
         auto left = lazyRelate(w.a, LzA::Left, LzR::Equal, w.root, LzA::Left, 8);
         auto width = lazySize(w.b, LzA::Width, LzR::Equal, 40);
         w.add({left, lazyRelate(w.a, LzA::Top, LzR::Equal, w.root, LzA::Top), lazyRelate(w.b, LzA::Left, LzR::Equal, w.a, LzA::Right),
                lazyRelate(w.b, LzA::Top, LzR::Equal, w.a, LzA::Bottom), width, lazySize(w.b, LzA::Height, LzR::Equal, 10)});
         // The constant moves from 8 to 12 before the late engine's first solve and to 4 after it,
         // so both a waiting and a solved constraint are changed. The width of "b" changes only
         // after the solve.
         left->setConstant(12);
         // Only the field is written, with no call to the engine, so both worlds must treat the
         // unannounced move alike.
         w.root->frame = {0, 0, 300, 400};
         w.engine.solve();
         width->setConstant(90);
         left->setConstant(4);
     }},
    {"priorityChanges",
     [](LazyWorld& w) {
         // The two widths compete by priority, and the winner changes on the way. At first 30
         // leads with 300 against 200; raised to 400, the 90 leads in the first solve; at the end
         // 30 is required and wins.
         auto narrow = lazySize(w.a, LzA::Width, LzR::Equal, 30, 300);
         auto wide = lazySize(w.a, LzA::Width, LzR::Equal, 90, 200);
         w.add({lazyRelate(w.a, LzA::Left, LzR::Equal, w.root, LzA::Left), lazyRelate(w.a, LzA::Top, LzR::Equal, w.root, LzA::Top),
                narrow, wide});
         wide->setPriority(400);  // before anything was solved
         // Lowers the pull towards the intrinsic width of 60 below both competing priorities, so
         // that it does not decide between them.
         w.a->setContentHuggingPriority(100, LayoutAxis::Horizontal);
         w.engine.solve();
         narrow->setPriority(LayoutPriorityRequired);
     }},
    {"itemsAndConstraintsRemoved",
     [](LazyWorld& w) {
         // Held by this variable alone, so that the reset below ends the item while the engine
         // still has two constraints that name it.
         auto gone = makeItem("gone");
         w.add({lazyRelate(w.a, LzA::Left, LzR::Equal, w.root, LzA::Left), lazyRelate(w.a, LzA::Top, LzR::Equal, w.root, LzA::Top),
                lazyRelate(gone, LzA::Left, LzR::Equal, w.a, LzA::Right), lazyRelate(w.b, LzA::Left, LzR::Equal, gone, LzA::Right, 3),
                lazyRelate(w.b, LzA::Top, LzR::Equal, w.root, LzA::Top), lazySize(w.b, LzA::Width, LzR::Equal, 20),
                lazySize(w.b, LzA::Height, LzR::Equal, 20), lazyRelate(w.b, LzA::Left, LzR::GreaterThanOrEqual, w.a, LzA::Right, 1, 900)});
         gone.reset();  // its constraints go with it
         // Takes "a" out of the engine, and the next line brings it back through new constraints
         // that use 2 in place of 0.
         w.engine.removeItem(*w.a);
         w.add({lazyRelate(w.a, LzA::Left, LzR::Equal, w.root, LzA::Left, 2), lazyRelate(w.a, LzA::Top, LzR::Equal, w.root, LzA::Top, 2)});
     }},
    {"pinsReplacedAroundAConflict",  // the report names the pin as it was when the conflict arose
     [](LazyWorld& w) {
         // The pinned width 7 conflicts with the required 50. The frame is 9 wide by the time the
         // late engine solves, so an engine that read the frame only then would report 9 and
         // differ from the eager one.
         w.b->frame = {5, 6, 7, 8};
         w.b->setTranslatesAutoresizingMaskIntoConstraints(true);
         w.engine.addItem(*w.b);
         w.add({lazySize(w.b, LzA::Width, LzR::Equal, 50)});
         w.b->setTranslatesAutoresizingMaskIntoConstraints(false);
         w.b->frame = {5, 6, 9, 8};
         w.b->setTranslatesAutoresizingMaskIntoConstraints(true);
     }},
    {"requiredConflicts",
     [](LazyWorld& w) {
         // Three required widths meet on one item, 100, 200 and the root's 320, and at most one
         // can hold. The identifier gives the second one a name of its own, and keeping it in held
         // lets the test ask both engines whether it is broken.
         auto second = lazySize(w.a, LzA::Width, LzR::Equal, 200);
         second->setIdentifier("second-width");
         w.add({lazyRelate(w.a, LzA::Left, LzR::Equal, w.root, LzA::Left), lazyRelate(w.a, LzA::Top, LzR::Equal, w.root, LzA::Top),
                lazySize(w.a, LzA::Width, LzR::Equal, 100), second, lazyRelate(w.a, LzA::Width, LzR::Equal, w.root, LzA::Width)});
         w.held = {second};
     }},
};

class LazyEngineScripts : public ::testing::TestWithParam<LazyScript> {};

// One world solved from the start, one only at the end.
TEST_P(LazyEngineScripts, ReplaysToWhatAnEngineSolvingAtOnceGives) {
    // Both worlds get the same steps and differ only in when their engine is first read. For the
    // late one that is the final solve, unless the script itself solves on the way.
    LazyWorld eager, late;
    eager.engine.solve();  // read once: every later change reaches its solver at once
    std::string eagerLog = lazyWarnings([&] {
        eager.engine.addItem(*eager.root);
        GetParam().steps(eager);
        eager.engine.solve();
    });
    std::string lateLog = lazyWarnings([&] {
        late.engine.addItem(*late.root);
        GetParam().steps(late);
        late.engine.solve();
    });
    // Compares the installed entries with their order, not just as a set, because the order can
    // decide which of several valid solutions comes out.
    EXPECT_EQ(late.engine.installedConstraintDescriptions(), eager.engine.installedConstraintDescriptions());
    EXPECT_EQ(late.engine.solverConstraintCount(), eager.engine.solverConstraintCount());
    EXPECT_EQ(late.frames(), eager.frames());
    // The logs match word for word only because the items have the same names in both worlds. This
    // also covers how often a conflict is reported and in which order.
    EXPECT_EQ(lateLog, eagerLog);
    for (std::size_t i = 0; i < eager.held.size(); ++i)
        EXPECT_EQ(late.engine.isBroken(*late.held[i]), eager.engine.isBroken(*eager.held[i]));
}

INSTANTIATE_TEST_SUITE_P(Scripts, LazyEngineScripts, ::testing::ValuesIn(kLazyScripts),
                         [](const auto& info) { return std::string(info.param.name); });

// Adding conflicting constraints must stay silent. The report comes with the first question that
// needs a solution, here isBroken, without any call to solve.
TEST(LazyEngine, ConflictsAreFoundAndReportedOnlyOnceTheSolutionIsRead) {
    LazyWorld w;
    auto second = lazySize(w.a, LzA::Width, LzR::Equal, 200);
    const std::string beforeRead = lazyWarnings([&] {
        w.engine.addItem(*w.root);
        w.add({lazySize(w.a, LzA::Width, LzR::Equal, 100), second, lazyRelate(w.a, LzA::Left, LzR::Equal, w.root, LzA::Left)});
    });
    EXPECT_EQ(beforeRead, "");
    EXPECT_EQ(w.engine.installedConstraintDescriptions().size(), 7u);  // four pins, three constraints, all waiting
    bool broken = false;
    const std::string onRead = lazyWarnings([&] { broken = w.engine.isBroken(*second); });
    // The width 100 was added first and holds, so the later 200 is the one given up.
    EXPECT_TRUE(broken);
    // One conflict gives one report, although the question was put through isBroken and not
    // through solve.
    EXPECT_EQ(lazyCount(onRead, "Unable to satisfy"), 1) << onRead;
    EXPECT_NE(onRead.find("a.width == 200"), std::string::npos) << onRead;
}

// ---------------------------------------------------------------------------
// Absorbing another engine.

// A window's engine and a subtree built on its own: a translating box with a
// label on a baseline, an icon, and two items the hand-over names differently
// (one only constraints name, one nobody names).
struct JoinWorld {
    // The items are declared before both engines and so outlive them.
    LazyItem root = makeItem("root", true);
    LazyItem header = makeItem("header");
    LazyItem box = makeItem("box", true);
    LazyItem label = makeItem("label");
    LazyItem icon = makeItem("icon");
    // Left out of listed, but constraints name it, so it must still reach the window's engine.
    LazyItem guide = makeItem("guide");
    // Added to the subtree's engine, but neither listed nor named by a constraint, so after the
    // join it belongs to no engine.
    LazyItem loose = makeItem("loose");
    LayoutEngine window;
    // Held by pointer so that a test can end this engine after the join and go on using the items
    // and constraints.
    std::unique_ptr<LayoutEngine> subtree = std::make_unique<LayoutEngine>();
    // Kept because they change after they are installed: iconWidth before the join, labelLeft
    // after it.
    Ref<NSLayoutConstraint> iconWidth, labelLeft;

    // The items handed over by name, in the order in which the comparison world adds them again.
    std::vector<LayoutItem*> listed() const { return {box.get(), label.get(), icon.get()}; }
    std::vector<std::string> frames() const {
        return {lazyFrame(root), lazyFrame(header), lazyFrame(box), lazyFrame(label), lazyFrame(icon), lazyFrame(guide)};
    }
};

struct JoinCase {
    const char* name;
    bool windowSolved;   // the window's engine was read before the join
    bool subtreeSolved;  // the subtree's engine was read before the join
    bool constantMoved;  // a constant of the subtree changed before the join
};

void PrintTo(const JoinCase& c, std::ostream* os) { *os << c.name; }

// Builds the same starting point for both ways of joining. The order matters: the window comes
// first, then the subtree's installs and its optional solve, and last the changes that the join
// has to pick up.
void buildJoinWorld(JoinWorld& w, const JoinCase& how) {
    w.root->frame = {0, 0, 320, 480};
    w.label->intrinsic = {40, 20};
    w.label->baseline = 12;
    w.window.addItem(*w.root);
    for (const auto& c : {lazyRelate(w.header, LzA::Left, LzR::Equal, w.root, LzA::Left),
                          lazyRelate(w.header, LzA::Right, LzR::Equal, w.root, LzA::Right),
                          lazyRelate(w.header, LzA::Top, LzR::Equal, w.root, LzA::Top), lazySize(w.header, LzA::Height, LzR::Equal, 64)})
        w.window.addConstraint(c);
    if (how.windowSolved) w.window.solve();

    // The box is pinned here at 0, 0 and moved below, so the subtree's engine holds pins that are
    // out of date when the join comes.
    w.box->frame = {0, 0, 200, 100};
    w.subtree->addItem(*w.box);
    w.subtree->addItem(*w.loose);
    w.iconWidth = lazySize(w.icon, LzA::Width, LzR::Equal, 24);
    w.labelLeft = lazyRelate(w.label, LzA::Left, LzR::Equal, w.box, LzA::Left, 8);
    auto dropped = lazySize(w.icon, LzA::Height, LzR::GreaterThanOrEqual, 2);
    // The icon has two required widths, iconWidth and a later 30. The earlier one wins, which
    // gives this subtree exactly one conflict to report. The height follows the width and so meets
    // the minimum of 2.
    for (const auto& c : {w.labelLeft, lazyRelate(w.label, LzA::FirstBaseline, LzR::Equal, w.box, LzA::Top, 30),
                          lazyRelate(w.icon, LzA::Left, LzR::Equal, w.label, LzA::Right, 4),
                          lazyRelate(w.icon, LzA::Top, LzR::Equal, w.box, LzA::Top), w.iconWidth, dropped,
                          lazyRelate(w.icon, LzA::Height, LzR::Equal, w.icon, LzA::Width),
                          lazySize(w.icon, LzA::Width, LzR::Equal, 30),  // conflicts with iconWidth
                          lazyRelate(w.guide, LzA::Left, LzR::Equal, w.icon, LzA::Right),
                          lazyRelate(w.guide, LzA::Top, LzR::Equal, w.box, LzA::Top), lazySize(w.guide, LzA::Width, LzR::Equal, 1),
                          lazySize(w.guide, LzA::Height, LzR::Equal, 1)})
        w.subtree->addConstraint(c);
    if (how.subtreeSolved) w.subtree->solve();
    // A changed constant makes the subtree's engine run even if nobody has called solve, so the
    // test counts this case among those with an earlier report.
    if (how.constantMoved) w.iconWidth->setConstant(28);
    // Between the subtree's installs and the join: it moves, its label's baseline too.
    w.box->frame = {10, 64, 200, 100};
    w.label->baseline = 14;
    // The new baseline is only a field of the item; this call announces that the item's measures
    // have changed.
    w.label->invalidateLayoutMetrics();
}

class LayoutEngineJoins : public ::testing::TestWithParam<JoinCase> {};

// Joins two equal worlds in two ways, by absorbing the subtree's engine and by adding its items
// and constraints one by one. The second way is the yardstick: entries, constraints, frames and
// warnings must agree before the solve, after it and after a later change.
TEST_P(LayoutEngineJoins, AbsorbingGivesWhatAddingEverythingAgainGives) {
    JoinWorld absorbed, readded;
    std::string absorbedLog = lazyWarnings([&] {
        buildJoinWorld(absorbed, GetParam());
        // The engine is moved from and then destroyed, so nothing the window uses after this may
        // still point into it.
        absorbed.window.absorb(std::move(*absorbed.subtree), absorbed.listed());
        absorbed.subtree.reset();
    });
    std::string readdedLog = lazyWarnings([&] {
        buildJoinWorld(readded, GetParam());
        // The way a join went before engines could be absorbed.
        const auto constraints = readded.subtree->constraints();
        // The list copied above keeps the constraints alive when the engine that held them goes.
        readded.subtree.reset();
        // Items go in before constraints, which fixes where their pins stand in the sequence that
        // absorbing has to match.
        for (LayoutItem* item : readded.listed()) readded.window.addItem(*item);
        readded.window.addConstraints(constraints);
    });

    // Entry by entry, before anything is solved again.
    const auto sequence = absorbed.window.installedConstraintDescriptions();
    EXPECT_EQ(sequence, readded.window.installedConstraintDescriptions());
    // The loop below indexes both lists, so different sizes must stop the test here.
    ASSERT_EQ(absorbed.window.constraints().size(), readded.window.constraints().size());
    for (std::size_t i = 0; i < absorbed.window.constraints().size(); ++i)
        EXPECT_EQ(absorbed.window.constraints()[i]->description(), readded.window.constraints()[i]->description());
    // True for a line that starts with the given text; rfind with position 0 looks nowhere else.
    const auto pinnedWhereItIsNow = [](const std::string& line) {
        return line.rfind("box.left == 10 (autoresizing frame)", 0) == 0;
    };
    // The box was pinned at 0 and has since moved to 10, so the join must pin it afresh, and only
    // once.
    EXPECT_EQ(std::count_if(sequence.begin(), sequence.end(), pinnedWhereItIsNow), 1);
    EXPECT_EQ(absorbed.loose->layoutEngine(), nullptr);
    EXPECT_EQ(absorbed.guide->layoutEngine(), &absorbed.window);

    // Adds to the logs of the join itself, so a warning that came out earlier in one world than in
    // the other does not count as a difference.
    absorbedLog += lazyWarnings([&] { absorbed.window.solve(); });
    readdedLog += lazyWarnings([&] { readded.window.solve(); });
    EXPECT_EQ(absorbed.window.installedConstraintDescriptions(), readded.window.installedConstraintDescriptions());
    EXPECT_EQ(absorbed.frames(), readded.frames());
    EXPECT_EQ(absorbedLog, readdedLog);
    // Reported by the window's engine, and before by the subtree's if that one was solved.
    const bool subtreeRan = GetParam().subtreeSolved || GetParam().constantMoved;
    // The conflict between the icon's widths is found again by each engine that runs: once by the
    // window's alone, or twice if the subtree's ran before the join.
    EXPECT_EQ(lazyCount(absorbedLog, "Unable to satisfy"), subtreeRan ? 2 : 1) << absorbedLog;
    // The label sits on its baseline as it is now: top = 64 + 30 - 14.
    EXPECT_EQ(absorbed.label->layoutFrame().y, 80);
    // The moved constant must survive the join, and iconWidth must still win over the later 30.
    EXPECT_EQ(absorbed.icon->layoutFrame().width, GetParam().constantMoved ? 28 : 24);

    // And both follow a change made after the join alike.
    absorbed.labelLeft->setConstant(20);
    // Changes the same constraint in both worlds after the subtree's engine has gone, so the
    // change has to reach the window's engine.
    readded.labelLeft->setConstant(20);
    absorbed.window.solve();
    readded.window.solve();
    EXPECT_EQ(absorbed.frames(), readded.frames());
    // The box stands at 10 and the label 20 to the right of its edge, which makes 30.
    EXPECT_EQ(absorbed.label->layoutFrame().x, 30);
}

// The last case leaves the subtree unsolved on purpose of its flags, so that only the changed
// constant makes its engine run.
const JoinCase kJoinCases[] = {
    {"neitherSolved", false, false, false},
    {"windowSolved", true, false, false},
    {"subtreeSolvedToo", true, true, false},
    {"constantMovedBeforeTheJoin", true, false, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, LayoutEngineJoins, ::testing::ValuesIn(kJoinCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
