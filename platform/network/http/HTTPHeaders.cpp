/*
 * Keeps header fields in one vector and finds them by linear scan, with sameName deciding every
 * match. Lookups return copies, so results stay valid after later changes.
 */
#include "network/http/HTTPHeaders.h"

#include <algorithm>

namespace {
// Folds ASCII letters only, whatever the locale; other bytes must match exactly.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

HTTPHeaders::HTTPHeaders(std::initializer_list<Field> fields) {
    for (const auto& field : fields) add(field.first, field.second);
}

bool HTTPHeaders::sameName(std::string_view a, std::string_view b) {
    // The sizes must be compared first, since std::equal reads as many characters from b as a has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

void HTTPHeaders::set(std::string_view name, std::string value) {
    auto first = std::find_if(fields_.begin(), fields_.end(), [&](const Field& f) { return sameName(f.first, name); });
    if (first == fields_.end()) {
        fields_.emplace_back(std::string(name), std::move(value));
        return;
    }
    first->second = std::move(value);
    // Starts after the first match, which already holds the new value, and drops later duplicates.
    fields_.erase(std::remove_if(std::next(first), fields_.end(), [&](const Field& f) { return sameName(f.first, name); }),
                  fields_.end());
}

void HTTPHeaders::add(std::string name, std::string value) { fields_.emplace_back(std::move(name), std::move(value)); }

void HTTPHeaders::remove(std::string_view name) {
    fields_.erase(std::remove_if(fields_.begin(), fields_.end(), [&](const Field& f) { return sameName(f.first, name); }),
                  fields_.end());
}

bool HTTPHeaders::has(std::string_view name) const { return value(name).has_value(); }

std::optional<std::string> HTTPHeaders::value(std::string_view name) const {
    for (const auto& f : fields_) {
        // With "Set-Cookie: a=1" added before "set-cookie: b=2", this returns "a=1"; values
        // returns both in that order.
        if (sameName(f.first, name)) return f.second;
    }
    return std::nullopt;
}

std::vector<std::string> HTTPHeaders::values(std::string_view name) const {
    std::vector<std::string> out;
    for (const auto& f : fields_) {
        if (sameName(f.first, name)) out.push_back(f.second);
    }
    return out;
}
