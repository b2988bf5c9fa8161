// Reading a parameter of long links, as a post or a page may hold them: a
// link of n characters whose query is a run of separators, one whose value
// is long, and one without the parameter. The time should grow with n, not
// with its square.
#include <benchmark/benchmark.h>

#include <string>

#include "router/OVAppInnerJumpHelper.h"

namespace {

std::string jumpBenchLink(const char* kind, std::size_t length) {
    std::string link = "app://com.wq.orvyn/tiezi?";
    const std::string k = kind;
    if (k == "separators") {
        link += std::string(length, '&') + "id=12";
    } else if (k == "long-value") {
        link += "id=" + std::string(length, '7');
    } else {
        link += std::string(length, '?');
    }
    return link;
}

void BM_ParamOfSeparatorRun(benchmark::State& state) {
    const std::string link = jumpBenchLink("separators", static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(OVAppInnerJumpHelper::paramValueOfUrl(link, "id"));
    state.SetComplexityN(state.range(0));
}

void BM_ParamWithLongValue(benchmark::State& state) {
    const std::string link = jumpBenchLink("long-value", static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(OVAppInnerJumpHelper::paramValueOfUrl(link, "id"));
    state.SetComplexityN(state.range(0));
}

void BM_ParamMissing(benchmark::State& state) {
    const std::string link = jumpBenchLink("missing", static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(OVAppInnerJumpHelper::paramValueOfUrl(link, "id"));
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_ParamOfSeparatorRun)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity();
BENCHMARK(BM_ParamWithLongValue)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity();
BENCHMARK(BM_ParamMissing)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity();
