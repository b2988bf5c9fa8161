/*
 * Accepts or refuses an object-store key by its bytes alone, repairing nothing.
 */
#include "community/OVObjectKey.h"

#include <cctype>

bool OVObjectKey::isPlainObjectName(const std::string& key) {
    if (key.empty() || key.size() > 512 || key.front() == '/' || key.find("..") != std::string::npos) return false;
    // Read as unsigned because std::isalnum is undefined for negative values.
    for (unsigned char c : key) {
        const bool plain = std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '/';
        if (!plain) return false;
    }
    return true;
}
