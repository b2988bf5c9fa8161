#pragma once
// The chat's download and upload folders ("Orvyn_chat_Download",
// "Orvyn_chat_Upload" in Documents, excluded from backup), each watched so
// that a dictionary always lists its files, and the one download manager of
// chat media (af_manager), which voice bubbles ask for running downloads.
// Paths stand for file URLs throughout.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/NSObject.h"

class FolderWatcher;
class URLDownloadManager;

class OVChat_FileManager : public NSObject {
public:
    static constexpr const char* kDownloadFolderName = "Orvyn_chat_Download";
    static constexpr const char* kUploadFolderName = "Orvyn_chat_Upload";

    static Ref<OVChat_FileManager> sharedManager();
    // Drops the shared manager and the download manager (tests: a new sandbox).
    static void resetForTesting();

    static std::string downloadPath();
    static std::string uploadPath();
    // Makes the folder when missing (false when that fails), then excludes it
    // from backup.
    static bool createFolder(const std::string& path);

    // The download folder once it could be made; remembered from then on.
    std::optional<std::string> urlForDownloadFolder();

    // The change callback of both watchers: rebuilds that folder's list.
    void folderDidChange(const FolderWatcher& watcher);

    // Download folder files are keyed by the part of the name after its last
    // "|"; upload folder files by their whole name.
    static std::vector<std::string> localFileUrlList();
    static std::optional<std::string> diskDownloadUrlForKey(const std::string& key);
    const std::map<std::string, std::string>& diskDownloadDict() const { return diskDownloadDict_; }
    const std::map<std::string, std::string>& diskUploadDict() const { return diskUploadDict_; }
    const Ref<FolderWatcher>& docDownloadWatcher() const { return docDownloadWatcher_; }
    const Ref<FolderWatcher>& docUploadWatcher() const { return docUploadWatcher_; }

    // The shared download manager of chat media, made once.
    static Ref<URLDownloadManager> af_manager();

protected:
    void didInit() override;

private:
    Ref<FolderWatcher> docDownloadWatcher_;
    Ref<FolderWatcher> docUploadWatcher_;
    std::map<std::string, std::string> diskDownloadDict_;
    std::map<std::string, std::string> diskUploadDict_;
    std::optional<std::string> downloadDirectoryURL_;
};
