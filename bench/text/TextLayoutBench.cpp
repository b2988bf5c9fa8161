// Laying out one long run without break points (a line of letters, as a
// hostile article may hold) at a phone's width, and for comparison ordinary
// text of words of the same length. The time should grow with the length,
// not with its square. The article case takes the same run through the
// whole path of a native article: HTML to rich text, then the rich-text view.
#include <benchmark/benchmark.h>

#include <string>

#include "device/richtext/RichTextView.h"
#include "uikit/NSMutableAttributedString.h"
#include "web/HtmlAttributedText.h"

#include "uikit/NSAttributedString.h"
#include "uikit/NSTextAttributes.h"
#include "uikit/TextMetrics.h"
#include "uikit/UIFont.h"

namespace {

constexpr CGFloat kTextBenchWidth = 355;

NSAttributedString textBenchRun(std::size_t length, bool words) {
    std::string text;
    text.reserve(length);
    for (std::size_t i = 0; i < length; ++i) text += words && i % 7 == 6 ? ' ' : static_cast<char>('a' + i % 26);
    NSTextAttributes attributes;
    attributes.font = UIFont::systemFontOfSize(16);
    return NSAttributedString(text, attributes);
}

void BM_LayoutUnbreakableRun(benchmark::State& state) {
    const NSAttributedString text = textBenchRun(static_cast<std::size_t>(state.range(0)), false);
    std::size_t lines = 0;
    for (auto _ : state) {
        const TextLayout layout = TextMetrics::layout(text, kTextBenchWidth, 0, NSLineBreakMode::ByWordWrapping);
        lines = layout.lines.size();
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.SetComplexityN(state.range(0));
}

void BM_LayoutWords(benchmark::State& state) {
    const NSAttributedString text = textBenchRun(static_cast<std::size_t>(state.range(0)), true);
    for (auto _ : state) {
        benchmark::DoNotOptimize(TextMetrics::layout(text, kTextBenchWidth, 0, NSLineBreakMode::ByWordWrapping));
    }
    state.SetComplexityN(state.range(0));
}

void BM_ArticleWithUnbreakableRun(benchmark::State& state) {
    const std::string html = "<p>" + textBenchRun(static_cast<std::size_t>(state.range(0)), false).string() + "</p>";
    for (auto _ : state) {
        auto view = New<RichTextView>(CGRect{0, 0, 375, 667});
        view->setAttributedString(HtmlAttributedText::fromHtml(html));
        view->layoutIfNeeded();
        benchmark::DoNotOptimize(view->contentSize());
    }
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_LayoutUnbreakableRun)
    ->Arg(25'000)->Arg(100'000)->Arg(400'000)->Arg(2'000'000)
    ->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_LayoutWords)->Arg(25'000)->Arg(100'000)->Arg(400'000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ArticleWithUnbreakableRun)->Arg(25'000)->Arg(100'000)->Arg(400'000)->Unit(benchmark::kMillisecond)->Complexity();
