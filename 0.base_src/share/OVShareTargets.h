#pragma once
// What both share panels offer: the six targets in display order, the
// channel tag of each share kind, and the names and report codes of the
// share-client platform codes.
#include <array>
#include <string>

namespace OVShareTargets {

enum Target : int { kBlog = 0, kParlaSession, kParlaTimeline, kZK, kZKZone, kCommunity, kTargetCount };

// The share-client code of each platform target.
enum PlatformCode : long {
    kCodeBlog = 0,
    kCodeParlaSession = 1,
    kCodeParlaTimeline = 2,
    kCodeZK = 4,
    kCodeZKZone = 5,
    kCodeNone = -1,
};

struct TargetInfo {
    const char* caption;
    const char* icon;  // OrvynFrameworks.bundle picture
    long code;         // kCodeNone for the community target
};

const std::array<TargetInfo, kTargetCount>& targets();

// The channel tag of a share kind (1 news, 2 gains, 3 guessing, 4 activity,
// 5 forum); the share client's default tag for 0 and any other kind.
std::string channelTagForKind(int kind);

// "sina", "parlin", "parlin_circle", "zk", "lumio" by share-client code; "" for others.
std::string platformName(long code);
// The report code text of a share-client code ("2", "0", "1", "3", "4"); "-1" for others.
std::string platformReportCode(long code);
// The name of a report code (0 "parlin", 1 "parlin_circle", 2 "sina", 3 "zk", 4 "lumio"); "" for others.
std::string platformNameFromReportCode(long reportCode);

// The install tests, read when a panel is built.
bool isChatAppInstalled();
bool isIMAppInstalled();
bool isSocialSpaceAppInstalled();

}  // namespace OVShareTargets
