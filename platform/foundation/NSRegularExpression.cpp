/*
 * Compiles a pattern once with ICU and runs it over UTF-8 text. regularExpressionWithPattern()
 * yields an object only for a pattern that compiled, so the other methods use the compiled form
 * without a check. Each search converts the text to UTF-16 and makes its own matcher, so no search
 * position carries over between calls. Reported ranges count UTF-16 units, not bytes.
 */
#include "foundation/NSRegularExpression.h"

#include <unicode/regex.h>

#include "foundation/IcuBridge.h"

struct NSRegularExpression::Impl {
    std::string pattern;
    unsigned options = 0;
    std::unique_ptr<icu::RegexPattern> compiled;
};

namespace {

// The matcher refers to the input instead of copying it, so the input must outlive it; callers
// keep the input in a local variable declared first. Null when ICU reports an error.
std::unique_ptr<icu::RegexMatcher> matcherFor(const icu::RegexPattern& pattern, const icu::UnicodeString& input) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(pattern.matcher(input, status));
    if (U_FAILURE(status)) return nullptr;
    return matcher;
}

// Reads the matcher's current match, so a find() must have succeeded before. Entry 0 is the whole
// match, entry n is capture group n.
NSTextCheckingResult resultOf(const icu::RegexMatcher& matcher, const icu::UnicodeString& input) {
    NSTextCheckingResult result;
    const int32_t groups = matcher.groupCount();
    for (int32_t g = 0; g <= groups; ++g) {
        UErrorCode status = U_ZERO_ERROR;
        const int32_t start = matcher.start(g, status);
        const int32_t end = matcher.end(g, status);
        // A group that took no part still gets an entry, which keeps the indexes aligned: (a)|(b)
        // on the text b gives NSNotFound for group 1 and location 0, length 1 for group 2.
        if (U_FAILURE(status) || start < 0) {
            result.ranges.push_back({NSNotFound, 0});
            result.strings.emplace_back();
            continue;
        }
        result.ranges.push_back({static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)});
        result.strings.push_back(icubridge::fromIcu(input.tempSubString(start, end - start)));
    }
    return result;
}

}  // namespace

Ref<NSRegularExpression> NSRegularExpression::regularExpressionWithPattern(std::string_view pattern, unsigned options,
                                                                           std::string* error) {
    uint32_t flags = 0;
    // Options are translated one by one; other bits do not affect compiling but stay readable
    // through options().
    if (options & CaseInsensitive) flags |= UREGEX_CASE_INSENSITIVE;
    if (options & DotMatchesLineSeparators) flags |= UREGEX_DOTALL;
    if (options & AnchorsMatchLines) flags |= UREGEX_MULTILINE;
    UParseError parseError{};
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexPattern> compiled(
        icu::RegexPattern::compile(icubridge::toIcu(pattern), flags, parseError, status));
    if (U_FAILURE(status) || !compiled) {
        if (error) {
            *error = std::string("invalid regular expression (") + u_errorName(status) + ") at offset " +
                     std::to_string(parseError.offset);
        }
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->pattern = pattern;
    impl->options = options;
    impl->compiled = std::move(compiled);
    return New<NSRegularExpression>(std::move(impl));
}

NSRegularExpression::NSRegularExpression(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
NSRegularExpression::~NSRegularExpression() = default;

const std::string& NSRegularExpression::pattern() const { return impl_->pattern; }
unsigned NSRegularExpression::options() const { return impl_->options; }

std::size_t NSRegularExpression::numberOfCaptureGroups() const {
    const icu::UnicodeString empty;
    // The group count belongs to the pattern, so an empty input will do; group 0 is not counted.
    const auto matcher = matcherFor(*impl_->compiled, empty);
    return matcher ? static_cast<std::size_t>(matcher->groupCount()) : 0;
}

std::optional<NSTextCheckingResult> NSRegularExpression::firstMatch(std::string_view text) const {
    const icu::UnicodeString input = icubridge::toIcu(text);
    const auto matcher = matcherFor(*impl_->compiled, input);
    if (!matcher || !matcher->find()) return std::nullopt;
    return resultOf(*matcher, input);
}

std::vector<NSTextCheckingResult> NSRegularExpression::matches(std::string_view text) const {
    std::vector<NSTextCheckingResult> results;
    const icu::UnicodeString input = icubridge::toIcu(text);
    // Each find() goes on after the previous match, so matches do not overlap: aa is found twice
    // in aaaa.
    const auto matcher = matcherFor(*impl_->compiled, input);
    while (matcher && matcher->find()) results.push_back(resultOf(*matcher, input));
    return results;
}

std::size_t NSRegularExpression::numberOfMatches(std::string_view text) const {
    const icu::UnicodeString input = icubridge::toIcu(text);
    const auto matcher = matcherFor(*impl_->compiled, input);
    std::size_t count = 0;
    while (matcher && matcher->find()) ++count;
    return count;
}

bool NSRegularExpression::matchesWhole(std::string_view text) const {
    const icu::UnicodeString input = icubridge::toIcu(text);
    const auto matcher = matcherFor(*impl_->compiled, input);
    UErrorCode status = U_ZERO_ERROR;
    // matches() must reach the end of the text and tries other alternatives to do so: a|ab matches
    // the whole of ab, though a search would stop after a.
    return matcher && matcher->matches(status) && U_SUCCESS(status);
}

std::string NSRegularExpression::stringByReplacingMatches(std::string_view text,
                                                          std::string_view replacementTemplate) const {
    const icu::UnicodeString input = icubridge::toIcu(text);
    const auto matcher = matcherFor(*impl_->compiled, input);
    if (!matcher) return std::string(text);
    UErrorCode status = U_ZERO_ERROR;
    // The template may name groups: with (\d+)-(\d+), the template $2-$1 turns 10-20 into 20-10. A
    // reference to a group the pattern lacks is an error, and the text then comes back unchanged.
    const icu::UnicodeString replaced = matcher->replaceAll(icubridge::toIcu(replacementTemplate), status);
    return U_SUCCESS(status) ? icubridge::fromIcu(replaced) : std::string(text);
}
