#pragma once
// Object-store keys handed out by the community server. They name where an
// upload lands, so only a plain object name is taken: a key with a scheme,
// a leading "/", ".." or other characters would put the picture somewhere
// the server never meant.
#include <string>

class OVObjectKey {
public:
    // Letters, digits and "-_./", at most 512 bytes, no "..", no leading "/".
    static bool isPlainObjectName(const std::string& key);
};
