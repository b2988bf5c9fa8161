/*
 * Holds the fixed tables behind the share panels and the tests for installed apps. Panels index
 * targets() by Target to get a caption, an icon and a share-client code. That code is one
 * numbering and the report code another; platformReportCode leads from the first to the second,
 * and the two name functions each read one of them.
 */
#include "share/OVShareTargets.h"

#include "PXApi.h"
#include "VelmorApiInterface.h"
#include "device/share/SocialShareClient.h"

namespace OVShareTargets {

const std::array<TargetInfo, kTargetCount>& targets() {
    // Rows must stay in the order of Target, as callers index by it. Built on first use and kept,
    // so the returned reference stays valid.
    static const std::array<TargetInfo, kTargetCount> table = {{
        {"微博", "share_platform_blog", kCodeBlog},
        {"帕拉好友", "share_platform_parla", kCodeParlaSession},
        {"帕拉朋友圈", "share_platform_parla_circle", kCodeParlaTimeline},
        {"ZK", "share_platform_zk", kCodeZK},
        {"卢米", "share_platform_lumio", kCodeZKZone},
        {"随纪社区", "share_suiji", kCodeNone},
    }};
    return table;
}

std::string channelTagForKind(int kind) {
    switch (kind) {
        case 1: return "share_identifier_news";
        case 2: return "share_identifier_gains";
        case 3: return "share_identifier_matchguess";
        case 4: return "share_identifier_activity";
        case 5: return "share_identifier_tieba";
        default: return SocialShareClient::kDefaultChannelTag;
    }
}

std::string platformName(long code) {
    switch (code) {
        case kCodeBlog: return "sina";
        case kCodeParlaSession: return "parlin";
        case kCodeParlaTimeline: return "parlin_circle";
        case kCodeZK: return "zk";
        case kCodeZKZone: return "lumio";
        default: return "";
    }
}

// Code 1 becomes "0", which platformNameFromReportCode reads as "parlin", the name platformName
// gives for 1.
std::string platformReportCode(long code) {
    switch (code) {
        case kCodeBlog: return "2";
        case kCodeParlaSession: return "0";
        case kCodeParlaTimeline: return "1";
        case kCodeZK: return "3";
        case kCodeZKZone: return "4";
        default: return "-1";
    }
}

// Takes a report code, not a share-client code: 4 is "lumio" here but "zk" in platformName.
std::string platformNameFromReportCode(long reportCode) {
    switch (reportCode) {
        case 0: return "parlin";
        case 1: return "parlin_circle";
        case 2: return "sina";
        case 3: return "zk";
        case 4: return "lumio";
        default: return "";
    }
}

bool isChatAppInstalled() { return PXApi::isPXAppInstalled(); }
bool isIMAppInstalled() { return VelmorApiInterface::isVelmorAppInstall(VelmorApiInterface::kIMApp); }
bool isSocialSpaceAppInstalled() {
    return VelmorApiInterface::isVelmorAppInstall(VelmorApiInterface::kSocialSpaceApp);
}

}  // namespace OVShareTargets
