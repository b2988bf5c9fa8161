#pragma once
// The single holder of the community's medal catalogue: fetched once per
// community sign-in and kept in "UserMedals.plist" in Documents between
// launches; also the table of name colours of certain medal ids.
//
// The file is read and written only through the cache's serial queue: reads
// wait for a running write, writes replace the file atomically. A file that
// is missing gives no catalogue; one that does not decode counts as empty and
// is removed, so the next successful fetch writes a fresh one.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/Bytes.h"
#include "core/NSObject.h"

class DispatchQueue;
class OVUserMedalModel;
class UIColor;

class OVUserMedalCache : public NSObject {
public:
    using MedalList = std::vector<Ref<OVUserMedalModel>>;
    using MedalDic = std::map<std::string, Ref<OVUserMedalModel>>;
    static constexpr const char* kCacheFileName = "UserMedals.plist";

    static Ref<OVUserMedalCache> instance();
    // A fresh cache in place of the shared one, reading the current sandbox (tests).
    static void resetSharedInstanceForTesting();

    OVUserMedalCache();
    ~OVUserMedalCache() override;

    // Requests the catalogue ("25-1"); a reply with code 0 replaces the list
    // in memory and on disk, anything else changes nothing.
    void refreshUserMedals();
    // The file's catalogue; none when the file is missing or broken.
    std::optional<MedalList> getCacheUserMedals();
    // Writes the list asynchronously through the queue.
    void saveCacheUserMedals(const MedalList& medals);
    // Waits until every write queued so far has finished.
    void waitForPendingWrites();

    const std::optional<MedalList>& medalArray() const { return medalArray_; }
    const std::string& cachePath() const { return cachePath_; }
    // Medals by their id as decimal text (a later duplicate wins); none when
    // the catalogue is empty.
    std::optional<MedalDic> medalDic() const;

    static Ref<UIColor> getMedalNameColor(std::int64_t medalId);

    // The decoder of the cache file: the archived medal list, or none for
    // bytes that are not one.
    static std::optional<MedalList> decodeCacheData(const Bytes& data);

protected:
    void didInit() override;

private:
    std::string cachePath_;
    std::shared_ptr<DispatchQueue> syncQueue_;
    std::optional<MedalList> medalArray_;
};
