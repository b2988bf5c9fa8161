/*
 * Filters a JSON array into distinct integer codes in order of first appearance; a value that is
 * not an array gives an empty list.
 */
#include "gamedata/record/wealth/OVWealthCodeList.h"

#include <cstdint>
#include <set>
#include <string>

#include "foundation/WholeNumber.h"

std::vector<Value> OVWealthCodeList::integerCodesOf(const Value& answerList) {
    std::vector<Value> codes;
    if (!answerList.is_array()) return codes;
    std::set<std::int64_t> seen;
    for (const auto& element : answerList) {
        std::int64_t code = 0;
        if (element.is_number_integer()) {
            // Checked before the signed read, which could not hold a value such as
            // 9223372036854775808.
            if (element.is_number_unsigned() && element.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
                continue;
            }
            code = element.get<std::int64_t>();
        } else if (element.is_string()) {
            const std::string& text = element.get_ref<const std::string&>();
            // The digit test also rejects signs and spaces, so "-5" is skipped although the number
            // -5 is kept.
            if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) continue;
            const auto number = str::wholeNumber<std::int64_t>(text);
            if (!number) continue;
            code = *number;
        } else {
            continue;
        }
        // The number 12 and the text "12" count as the same code.
        if (seen.insert(code).second) codes.emplace_back(code);
    }
    return codes;
}
