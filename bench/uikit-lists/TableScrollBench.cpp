// Scrolling a 10,000-row table from top to bottom in 20-point steps, laying
// out at each step, with cells reused from the pool. Reports the cells the
// table ever made (about one screen's worth).
#include <benchmark/benchmark.h>

#include "uikit/UILabel.h"
#include "uikit/UITableView.h"

namespace {

constexpr NSInteger kRows = 10000;
constexpr CGFloat kStep = 20;

class Rows : public UITableViewDataSource {
public:
    NSInteger tableViewNumberOfRowsInSection(UITableView&, NSInteger) override { return kRows; }
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override {
        auto cell = table.dequeueReusableCellWithIdentifier("row", path);
        cell->textLabel()->setText("row " + std::to_string(path.row()));
        return cell;
    }
};

void BM_ScrollTenThousandRows(benchmark::State& state) {
    std::size_t created = 0, steps = 0;
    for (auto _ : state) {
        auto rows = std::make_shared<Rows>();
        auto table = New<UITableView>(CGRect{0, 0, 375, 667});
        table->registerClass<UITableViewCell>("row");
        table->setDataSource(rows);
        table->layoutIfNeeded();
        CGFloat end = table->maximumContentOffset().y;
        steps = 0;
        for (CGFloat y = 0; y <= end; y += kStep, ++steps) {
            table->setContentOffset({0, y});
            table->layoutIfNeeded();
        }
        created = table->createdCellCount();
        benchmark::DoNotOptimize(table->visibleCells().size());
    }
    state.counters["cells_created"] = static_cast<double>(created);
    state.counters["layout_steps"] = static_cast<double>(steps);
}
BENCHMARK(BM_ScrollTenThousandRows)->Unit(benchmark::kMillisecond);

}  // namespace
