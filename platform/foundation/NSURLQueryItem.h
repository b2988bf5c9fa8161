#pragma once
// One name=value pair of a URL query, percent-decoded.
#include <string>

struct NSURLQueryItem {
    std::string name;
    std::string value;  // "" when the pair had no '='
    bool operator==(const NSURLQueryItem&) const = default;
};
