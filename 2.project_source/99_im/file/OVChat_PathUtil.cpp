/*
 * Maps a media key to an MD5-named file in the chat folder and checks whether that file exists.
 * Both go through chatResourcePath, so even a lookup with a key makes the folder when it is
 * missing.
 */
#include "99_im/file/OVChat_PathUtil.h"

#include "6_util/NSString+Common.h"
#include "core/Sandbox.h"
#include "storage/NSFileManager.h"

std::string OVChat_PathUtil::chatResourcePath() {
    const std::string path = (Sandbox::documents() / kFolderName).string();
    // The result is ignored: the path is returned even when the folder could not be made.
    createFolder(path);
    return path;
}

bool OVChat_PathUtil::createFolder(const std::string& path) {
    auto& files = NSFileManager::defaultManager();
    bool isDirectory = false;
    if (files.fileExists(path, isDirectory) && isDirectory) return true;
    if (!files.createDirectory(path, true)) return false;
    // Chat media stays private to the app's user.
    files.setAttributes({.posixPermissions = 0700}, path);
    return true;
}

bool OVChat_PathUtil::isExistChatImg(const std::optional<std::string>& key) {
    if (!key) return false;
    bool isDirectory = false;
    return NSFileManager::defaultManager().fileExists(chatImgPath(key), isDirectory) && !isDirectory;
}

std::string OVChat_PathUtil::chatImgPath(const std::optional<std::string>& key) {
    if (!key) return {};
    return chatResourcePath() + "/" + NSString_Common::md5Str(*key);
}
