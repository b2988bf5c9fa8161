#pragma once
// The app's audio session: only its category is kept (nothing routes sound).
#include <string>

#include "core/NSObject.h"

inline constexpr const char* AVAudioSessionCategoryPlayback = "AVAudioSessionCategoryPlayback";
inline constexpr const char* AVAudioSessionCategorySoloAmbient = "AVAudioSessionCategorySoloAmbient";

class AVAudioSession : public NSObject {
public:
    static Ref<AVAudioSession> sharedInstance();
    const std::string& category() const { return category_; }
    bool setCategory(const std::string& category);
    static void resetForTesting();

private:
    std::string category_ = AVAudioSessionCategorySoloAmbient;
};
