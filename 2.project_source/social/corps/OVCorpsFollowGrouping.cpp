/*
 * Sorts users by pinyin initials, then cuts the sorted list wherever the first letter changes.
 * Titles are computed from the finished groups, so both stay in the same order.
 */
#include "social/corps/OVCorpsFollowGrouping.h"

#include <algorithm>
#include <cctype>

#include "community/model/OVTweetUserAttentionModel.h"
#include "pinyin/OVSpellingCenter.h"
#include "pinyin/OVSpellingUnit.h"
#include "uikit/UITableView.h"

namespace {

// ASCII only and independent of locale; other bytes go to the "#" group.
bool corpsGroupIsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

char corpsGroupFirst(const std::string& key) { return key.empty() ? '#' : key.front(); }

// Byte by byte as signed values; a prefix sorts first.
bool corpsGroupKeyLess(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // The cast fixes the order on platforms where plain char is unsigned: bytes from 0x80 up
        // are negative and sort before ASCII.
        const auto x = static_cast<signed char>(a[i]);
        const auto y = static_cast<signed char>(b[i]);
        if (x != y) return x < y;
    }
    return a.size() < b.size();
}

}  // namespace

std::string OVCorpsFollowGrouping::keyOf(const std::string& nickname) {
    if (nickname.empty()) return {};
    const auto unit = OVSpellingCenter::sharedCenter()->spellingForString(nickname);
    return unit ? unit->shortSpelling : std::string();
}

std::vector<OVCorpsFollowGrouping::Users> OVCorpsFollowGrouping::getAttenDataBy(const Users& users) {
    std::vector<std::pair<std::string, Ref<OVTweetUserAttentionModel>>> keyed;
    for (const auto& user : users) {
        // Dropping nulls here lets getAttenSectionBy read a group's first user unchecked.
        if (user) keyed.emplace_back(keyOf(user->nickname), user);
    }
    // Stable, so users with equal keys keep their incoming order.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return corpsGroupKeyLess(a.first, b.first); });
    std::vector<Users> groups;
    Users current;
    Users others;
    char letter = 0;
    // Sorted keys "", "ab", "ac", "b" give the groups [ab, ac], [b] and last [""].
    for (const auto& [key, user] : keyed) {
        const char first = corpsGroupFirst(key);
        if (!corpsGroupIsLetter(first)) {
            others.push_back(user);
        } else if (first == letter) {
            current.push_back(user);
        } else {
            if (!current.empty()) groups.push_back(std::move(current));
            current = {user};
            letter = first;
        }
    }
    if (!current.empty()) groups.push_back(std::move(current));
    if (!others.empty()) groups.push_back(std::move(others));
    return groups;
}

std::vector<std::string> OVCorpsFollowGrouping::getAttenSectionBy(const std::vector<Users>& groups) {
    // The leading symbol shifts the titles by one: titles[i] belongs to groups[i - 1].
    std::vector<std::string> titles{UITableViewIndexSearch};
    for (const auto& group : groups) {
        const char first = group.empty() ? '#' : corpsGroupFirst(keyOf(group.front()->nickname));
        titles.emplace_back(1, corpsGroupIsLetter(first) ? static_cast<char>(std::toupper(first)) : '#');
    }
    return titles;
}
