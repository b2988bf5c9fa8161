/*
 * Splits query or form text into decoded pairs stored by name; addPairs() and add() draw on one
 * budget of pairs and bytes, and the first pair past it ends all further reading.
 */
#include "support/servers/FormParameters.h"

#include "foundation/StringUtil.h"

namespace testsupport {

bool FormParameters::addPairs(std::string_view text) {
    while (within_ && !text.empty()) {
        const auto amp = text.find('&');
        const std::string_view pair = text.substr(0, amp);
        text = amp == std::string_view::npos ? std::string_view() : text.substr(amp + 1);
        if (pair.empty()) continue;
        const auto eq = pair.find('=');
        // Counted before anything is decoded or copied.
        if (count_ + 1 > kMaxCount || bytes_ + pair.size() > kMaxBytes) {
            within_ = false;
            break;
        }
        // A pair without '=' becomes a name with an empty value; a half that fails to decode
        // becomes empty, yet the pair still counts.
        add(str::percentDecode(pair.substr(0, eq)).value_or(""),
            eq == std::string_view::npos ? "" : str::percentDecode(pair.substr(eq + 1)).value_or(""));
    }
    return within_;
}

bool FormParameters::add(std::string name, std::string value) {
    if (!within_) return false;
    if (count_ + 1 > kMaxCount || bytes_ + name.size() + value.size() > kMaxBytes) {
        within_ = false;
        return false;
    }
    ++count_;
    // Replaced values are not given back: "a=1&a=2" leaves count_ at 2 and bytes_ at 4 with one
    // entry.
    bytes_ += name.size() + value.size();
    values_[std::move(name)] = std::move(value);
    return true;
}

std::string FormParameters::value(const std::string& name) const {
    const auto it = values_.find(name);
    return it == values_.end() ? std::string() : it->second;
}

}  // namespace testsupport
