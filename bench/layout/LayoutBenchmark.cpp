#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "layout/LayoutConstraint.h"
#include "layout/LayoutEngine.h"
#include "layout/Solver.h"

namespace {

using A = NSLayoutAttribute;
using R = NSLayoutRelation;

class Box : public LayoutItem {
public:
    explicit Box(LayoutRect frame = {}) : frame_(frame) {}
    LayoutRect layoutAutoresizingFrame() const override { return frame_; }
    LayoutRect frame_;
};

// A 375 x 2000 root and 125 views in a 5-column grid, four constraints each
// (500 in all): left and top chained to the neighbours, widths equal along a
// row (the first one a fraction of the root at priority 999), heights a
// required minimum on even views and a 750 preference on odd ones.
struct Screen {
    static constexpr int kColumns = 5;
    static constexpr int kViews = 125;

    LayoutEngine engine;
    std::shared_ptr<Box> root = std::make_shared<Box>(LayoutRect{0, 0, 375, 2000});
    std::vector<std::shared_ptr<Box>> views;
    std::vector<Ref<NSLayoutConstraint>> constraints;

    Screen() {
        engine.addItem(*root);
        auto add = [&](Ref<NSLayoutConstraint> c, LayoutPriority priority = LayoutPriorityRequired) {
            c->setPriority(priority);
            constraints.push_back(c);
            engine.addConstraint(c);
        };
        for (int i = 0; i < kViews; ++i) {
            auto view = std::make_shared<Box>();
            view->setTranslatesAutoresizingMaskIntoConstraints(false);
            const int column = i % kColumns;
            const auto left = column == 0 ? root : views[static_cast<std::size_t>(i - 1)];
            const auto above = i < kColumns ? root : views[static_cast<std::size_t>(i - kColumns)];
            add(NSLayoutConstraint::constraintWithItem(view, A::Left, R::Equal, left, column == 0 ? A::Left : A::Right,
                                                       1, 8));
            add(NSLayoutConstraint::constraintWithItem(view, A::Top, R::Equal, above, i < kColumns ? A::Top : A::Bottom,
                                                       1, 8));
            if (column == 0)
                add(NSLayoutConstraint::constraintWithItem(view, A::Width, R::Equal, root, A::Width, 0.2, -9.6), 999);
            else
                add(NSLayoutConstraint::constraintWithItem(view, A::Width, R::Equal, left, A::Width, 1, 0));
            if (i % 2 == 0)
                add(NSLayoutConstraint::constraintWithItem(view, A::Height, R::GreaterThanOrEqual, nullptr,
                                                           A::NotAnAttribute, 1, 30));
            else
                add(NSLayoutConstraint::constraintWithItem(view, A::Height, R::Equal, nullptr, A::NotAnAttribute, 1,
                                                           44),
                    750);
            views.push_back(view);
        }
    }
};

void BM_BuildAndSolveScreen(benchmark::State& state) {
    for (auto _ : state) {
        auto screen = std::make_unique<Screen>();
        screen->engine.solve();
        benchmark::DoNotOptimize(screen->views.back()->layoutFrame());
        state.PauseTiming();
        screen.reset();
        state.ResumeTiming();
    }
    state.SetLabel("500 constraints, 125 views");
}
BENCHMARK(BM_BuildAndSolveScreen)->Unit(benchmark::kMillisecond);

// The views go away one by one, each taking its constraints out of the solver.
void BM_TearDownScreen(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto screen = std::make_unique<Screen>();
        screen->engine.solve();
        state.ResumeTiming();
        screen.reset();
    }
}
BENCHMARK(BM_TearDownScreen)->Unit(benchmark::kMillisecond);

// One constant near the top of the chains changes; every view below moves.
void BM_ChangeConstantAndSolve(benchmark::State& state) {
    Screen screen;
    screen.engine.solve();
    auto& top = screen.constraints[1];  // the first view's top
    double constant = 8;
    for (auto _ : state) {
        constant = constant == 8 ? 20 : 8;
        top->setConstant(constant);
        screen.engine.solve();
        benchmark::DoNotOptimize(screen.views.back()->layoutFrame());
    }
}
BENCHMARK(BM_ChangeConstantAndSolve)->Unit(benchmark::kMicrosecond);

// The root (an autoresizing item) changes width: every width and left moves.
void BM_ResizeRootAndSolve(benchmark::State& state) {
    Screen screen;
    screen.engine.solve();
    double width = 375;
    for (auto _ : state) {
        width = width == 375 ? 414 : 375;
        screen.root->frame_.width = width;
        screen.engine.solve();
        benchmark::DoNotOptimize(screen.views.back()->layoutFrame());
    }
}
BENCHMARK(BM_ResizeRootAndSolve)->Unit(benchmark::kMicrosecond);

// The bare solver: a chain of 500 variables with required gaps, inequalities
// and weak preferences.
void BM_SolverChain(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::vector<Variable> x;
        for (int i = 0; i < n; ++i) x.emplace_back("x" + std::to_string(i));
        Solver solver;
        solver.addConstraint(x[0] == 0);
        for (int i = 1; i < n; ++i) {
            if (i % 3 == 0)
                solver.addConstraint(x[static_cast<std::size_t>(i)] >= x[static_cast<std::size_t>(i - 1)] + 4);
            else
                solver.addConstraint(x[static_cast<std::size_t>(i)] == x[static_cast<std::size_t>(i - 1)] + 10);
            if (i % 7 == 0)
                solver.addConstraint((x[static_cast<std::size_t>(i)] == 10.0 * i).withStrength(Strength(250)));
        }
        solver.updateVariables();
        benchmark::DoNotOptimize(x.back().value());
    }
}
BENCHMARK(BM_SolverChain)->Arg(500)->Unit(benchmark::kMillisecond);

// Dragging: an edit variable at the head of the chain moves with suggestValue.
void BM_SolverSuggestValue(benchmark::State& state) {
    std::vector<Variable> x;
    for (int i = 0; i < 500; ++i) x.emplace_back("x" + std::to_string(i));
    Solver solver;
    for (int i = 1; i < 500; ++i)
        solver.addConstraint(x[static_cast<std::size_t>(i)] == x[static_cast<std::size_t>(i - 1)] + 10);
    solver.addEditVariable(x[0], Strength(999));
    double value = 0;
    for (auto _ : state) {
        value = value == 0 ? 100 : 0;
        solver.suggestValue(x[0], value);
        solver.updateVariables();
        benchmark::DoNotOptimize(x.back().value());
    }
}
BENCHMARK(BM_SolverSuggestValue)->Unit(benchmark::kMicrosecond);

}  // namespace
