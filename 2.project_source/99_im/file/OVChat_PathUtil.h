#pragma once
// The chat resource folder "chatResource" in Documents (one for every user of
// the device) and the names of the files in it: images and voice the user
// sends keep the name in the message's `local` field; downloaded images are
// named by the MD5 of their URL.
#include <optional>
#include <string>

class OVChat_PathUtil {
public:
    static constexpr const char* kFolderName = "chatResource";

    // The folder's path; made again when it was removed.
    static std::string chatResourcePath();
    // True when a folder exists at the path or was made (with intermediates).
    static bool createFolder(const std::string& path);
    // A regular file (not a folder) named by the key's MD5; false for no key.
    static bool isExistChatImg(const std::optional<std::string>& key);
    // The folder plus the key's MD5 name; empty for no key.
    static std::string chatImgPath(const std::optional<std::string>& key);
};
