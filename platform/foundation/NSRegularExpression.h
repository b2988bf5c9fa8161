#pragma once
// Regular expressions with ICU syntax, matched on the UTF-16 form of a text
// (ranges count UTF-16 units like the platform's). A compiled expression is
// immutable and may be shared between threads.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/NSObject.h"
#include "foundation/NSTextCheckingResult.h"

class NSRegularExpression : public NSObject {
public:
    enum Option : unsigned {
        CaseInsensitive = 1u << 0,
        DotMatchesLineSeparators = 1u << 3,
        AnchorsMatchLines = 1u << 4,
    };

    // Nullptr for an invalid pattern, with the reason in `error` when given.
    static Ref<NSRegularExpression> regularExpressionWithPattern(std::string_view pattern,
                                                                 unsigned options = 0,
                                                                 std::string* error = nullptr);

    struct Impl;
    explicit NSRegularExpression(std::unique_ptr<Impl> impl);  // use regularExpressionWithPattern
    ~NSRegularExpression() override;

    const std::string& pattern() const;
    unsigned options() const;
    std::size_t numberOfCaptureGroups() const;

    std::optional<NSTextCheckingResult> firstMatch(std::string_view text) const;
    std::vector<NSTextCheckingResult> matches(std::string_view text) const;
    std::size_t numberOfMatches(std::string_view text) const;
    // True when the whole text matches ("SELF MATCHES pattern").
    bool matchesWhole(std::string_view text) const;
    // Replaces every match by the template: $0..$9 are the groups, "\$" a
    // literal dollar sign. An invalid template leaves the text unchanged.
    std::string stringByReplacingMatches(std::string_view text, std::string_view replacementTemplate) const;

private:
    std::unique_ptr<Impl> impl_;
};
