/*
 * Stores text as UTF-16 and its attributes as runs laid end to end. A run knows only its length,
 * so positions come from adding up the lengths before it, and the lengths must sum to the size of
 * the text. enumerateAttribute, the substring and the comparison are all built on
 * enumerateAttributes. splitAt and coalesce rearrange runs without changing that sum.
 */
#include "uikit/NSAttributedString.h"

#include "foundation/StringUtil.h"

NSAttributedString::NSAttributedString(std::string_view text, const NSTextAttributes& attributes)
    : text_(str::utf8ToUtf16(text)) {
    // Empty text gets no run, and its attributes are dropped.
    if (!text_.empty()) runs_.push_back({text_.size(), attributes});
}

Ref<NSAttributedString> NSAttributedString::withString(std::string_view text, const NSTextAttributes& attributes) {
    return New<NSAttributedString>(text, attributes);
}

Ref<NSAttributedString> NSAttributedString::attributedStringWithAttachment(const Ref<NSTextAttachment>& attachment) {
    NSTextAttributes attributes;
    attributes.attachment = attachment;
    return New<NSAttributedString>("\xEF\xBF\xBC", attributes);
}

std::string NSAttributedString::string() const { return str::utf16ToUtf8(text_); }

NSRange NSAttributedString::clamp(NSRange range) const {
    // The location is clamped first so that the subtraction below cannot wrap. In ten units, {8,
    // 5} becomes {8, 2} and {12, 5} becomes {10, 0}.
    std::size_t location = std::min(range.location, text_.size());
    std::size_t length = std::min(range.length, text_.size() - location);
    return {location, length};
}

NSTextAttributes NSAttributedString::attributesAtIndex(std::size_t location, NSRange* effectiveRange) const {
    std::size_t start = 0;
    for (const auto& run : runs_) {
        // A run's end is exclusive: with runs of 3 and 4, location 3 belongs to the second,
        // reported as {3, 4}.
        if (location < start + run.length) {
            if (effectiveRange) *effectiveRange = {start, run.length};
            return run.attributes;
        }
        start += run.length;
    }
    if (effectiveRange) *effectiveRange = {text_.size(), 0};
    return {};
}

void NSAttributedString::enumerateAttributes(
    NSRange range, const std::function<void(const NSTextAttributes&, NSRange, bool&)>& block) const {
    range = clamp(range);
    std::size_t start = 0;
    bool stop = false;
    for (const auto& run : runs_) {
        // The overlap of this run with the range. Runs of 3 and 4 under {2, 3} give {2, 1} and
        // then {3, 2}.
        std::size_t a = std::max(start, range.location), b = std::min(start + run.length, range.end());
        if (a < b) {
            block(run.attributes, {a, b - a}, stop);
            if (stop) return;
        }
        start += run.length;
    }
}

void NSAttributedString::enumerateAttribute(
    NSAttributedStringKey key, NSRange range,
    const std::function<void(const NSTextAttributes&, NSRange, bool&)>& block) const {
    range = clamp(range);
    // Join neighbouring runs that agree on this one attribute.
    std::optional<std::pair<NSTextAttributes, NSRange>> pending;
    bool stop = false;
    enumerateAttributes(range, [&](const NSTextAttributes& attributes, NSRange r, bool& innerStop) {
        if (pending && pending->first.isEqual(key, attributes)) {
            // Ranges arrive in order and touch, so adding the length is enough. The attributes
            // stay those of the first run joined, so only `key` is sure to hold over the whole
            // range.
            pending->second.length += r.length;
            return;
        }
        if (pending) {
            block(pending->first, pending->second, stop);
            if (stop) {
                // Ends the inner walk as well; the outer flag then holds back the final call.
                innerStop = true;
                return;
            }
        }
        pending = std::make_pair(attributes, r);
    });
    // A range is reported only once a differing run follows it, so the last one is still waiting
    // here.
    if (pending && !stop) block(pending->first, pending->second, stop);
}

Ref<NSAttributedString> NSAttributedString::attributedSubstringFromRange(NSRange range) const {
    range = clamp(range);
    auto result = New<NSAttributedString>();
    result->text_ = text_.substr(range.location, range.length);
    enumerateAttributes(range, [&](const NSTextAttributes& attributes, NSRange r, bool&) {
        // Only the length is kept, as positions in the new string follow from the order of its
        // runs.
        result->runs_.push_back({r.length, attributes});
    });
    return result;
}

bool NSAttributedString::isEqualToAttributedString(const NSAttributedString& other) const {
    // Equal lengths also keep the loop below moving: past its end, `other` would report an empty
    // range.
    if (text_ != other.text_) return false;
    std::size_t i = 0;
    bool equal = true;
    // Compare attributes character by character through the runs of both.
    enumerateAttributes({0, text_.size()}, [&](const NSTextAttributes& attributes, NSRange r, bool& stop) {
        for (i = r.location; i < r.end();) {
            NSRange otherRange;
            NSTextAttributes o = other.attributesAtIndex(i, &otherRange);
            if (!o.isEqual(attributes)) {
                equal = false;
                stop = true;
                return;
            }
            // Jumps to whichever run ends first, so the same attributes cut into runs of 3 and 4
            // or one of 7 compare equal.
            i = std::min(r.end(), otherRange.end());
        }
    });
    return equal;
}

std::size_t NSAttributedString::splitAt(std::size_t at) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        if (at == start) return i;
        if (at < start + runs_[i].length) {
            // Splitting runs of 3 and 4 at 5 leaves 2 units in the second run, puts 2 in the tail
            // and returns index 2. The tail is measured before the run is shortened.
            Run tail{start + runs_[i].length - at, runs_[i].attributes};
            runs_[i].length = at - start;
            runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(i) + 1, tail);
            return i + 1;
        }
        start += runs_[i].length;
    }
    // At or past the end there is nothing to split.
    return runs_.size();
}

void NSAttributedString::coalesce() {
    std::vector<Run> merged;
    for (auto& run : runs_) {
        // Skipping empty runs lets equal neighbours on either side of one merge.
        if (run.length == 0) continue;
        if (!merged.empty() && merged.back().attributes.isEqual(run.attributes)) {
            merged.back().length += run.length;
        } else {
            merged.push_back(std::move(run));
        }
    }
    runs_ = std::move(merged);
}
