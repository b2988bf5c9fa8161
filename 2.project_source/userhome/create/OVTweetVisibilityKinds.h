#pragma once
// The visibility values of a micro-blog entry (sent as "visibility"), with
// the string-table keys of their title and description and the chip's icon.
// Row i of the chooser stands for value i.
#include <array>
#include <cstdint>

struct OVTweetVisibilityKind {
    std::int32_t value;
    const char* titleKey;
    const char* descriptionKey;
    const char* chipIcon;
};

inline constexpr std::array<OVTweetVisibilityKind, 3> kTweetVisibilityKinds = {{
    {0, "auth_public", "auth_public_desc", "compose_publicbutton"},
    {1, "auth_onlyfriends", "auth_onlyfriends_desc", "compose_friendcircle"},
    {2, "auth_onlyself", "auth_onlyself_desc", "compose_myself"},
}};

// The kind of a value; null for a value that is none of them.
inline const OVTweetVisibilityKind* tweetVisibilityKind(std::int64_t value) {
    if (value < 0 || value >= static_cast<std::int64_t>(kTweetVisibilityKinds.size())) return nullptr;
    return &kTweetVisibilityKinds[static_cast<std::size_t>(value)];
}
