#pragma once
// Keeps the signed-in user's latest experience record: every rewarded
// community action posts "OVExperanceChangeNotify" with the server's data,
// the helper stores it per user and announces "MessageTypeOfNewExperence".
// Also the table of experience per level and progress within a level.
#include <cstdint>
#include <string>
#include <vector>

#include "core/NSObject.h"

class NSNotification;
class OVPostExpBaseModel;

inline constexpr const char* MessageTypeOfNewExperence = "MessageTypeOfNewExperence";

class OVExperanceUtil : public NSObject {
public:
    // Made once per process; observes the experience notification from then on.
    static Ref<OVExperanceUtil> sharedInstance();
    // Tests: a fresh instance on the current notification centre.
    static void resetSharedInstanceForTesting();

    ~OVExperanceUtil() override;

    void experanceChangeNotify(const NSNotification& notification);
    Ref<OVPostExpBaseModel> getNewExperanceRank() const;
    void saveNewExperanceRank(const Ref<OVPostExpBaseModel>& model) const;
    bool isExistNewExperance() const;
    void setAlreadDealNewExperance() { hasNewExperance_ = false; }
    // Stores the signed-in user's profile record once, when none is stored yet.
    void setOldRankDefaults() const;
    Ref<OVPostExpBaseModel> genExpModel() const;
    bool hasNewExperance() const { return hasNewExperance_; }

    // Experience needed to pass each of the 18 levels.
    static std::vector<std::int64_t> experanceNeed();
    // The filled share (0…1) of the level a total of `experience` is in.
    static double currentLevlPercent(std::int64_t experience);
    // "inside/need" of that level.
    static std::string currentLevlDesc(std::int64_t experience);
    // The need of `level`, clamped to 1…18.
    static double getCurrentLevelExp(std::int64_t level);
    static bool canPostTweetContainMore();
    static bool canPostTweetPhoto();
    static bool canPostTweet();

    static std::string newRankDefaultsKey(std::int64_t uid);
    static std::string oldRankDefaultsKey(std::int64_t uid);

    void didInit() override;

private:
    static bool storedRankAbove(std::int64_t level);

    bool hasNewExperance_ = false;
};
