/*
 * Looks up bundle pictures for database rows, checking text names first and turning boss codes
 * into decimal names.
 */
#include "gamedata/browser/pve/OVPvePictures.h"

#include "6_util/UIImage+Orvyn.h"
#include "uikit/UIImage.h"

bool OVPvePictures::isPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    if (name.find('\0') != std::string::npos) return false;
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) return false;
    // Two dots are refused anywhere in the name: "a..b.png" fails, "a.b.png" passes.
    return name.find("..") == std::string::npos;
}

Ref<UIImage> OVPvePictures::imageNamed(const OptString& name) {
    if (!name || !isPlainFileName(*name)) return nullptr;
    return UIImage_Orvyn::ovImageNamed(*name);
}

Ref<UIImage> OVPvePictures::bossImage(std::int64_t code) { return UIImage_Orvyn::ovImageNamed(std::to_string(code)); }
