// Framework bundle look-ups, version texts, sandbox folders and the device's
// screen class.
#include <gtest/gtest.h>

#include <fstream>

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/NSBundle+VersionString.h"
#include "6_util/NSBundle+resourcePath.h"
#include "6_util/UIDevice+Category.h"
#include "UtilTestSupport.h"
#include "core/Sandbox.h"
#include "storage/NSBundle.h"
#include "support/TestEnvironment.h"
#include "uikit/UIDevice.h"

namespace {

void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

TEST(FrameworkBundleTest, BundlesAndTheStringTableOfTheShippedResources) {
    auto frameworks = NSBundle_Orvyn::orvynFrameworksBundle();
    ASSERT_TRUE(frameworks);
    EXPECT_NE(frameworks->bundlePath().find("OrvynFrameworks.bundle"), std::string::npos);
    EXPECT_EQ(NSBundle_Orvyn::ovLocalizedString("confirm"), "确定");
    // A key the table lacks answers itself.
    EXPECT_EQ(NSBundle_Orvyn::ovLocalizedString("no such key"), "no such key");
}

TEST(FrameworkBundleTest, ResourcePathsInsideEachBundle) {
    const auto root = utiltest::useTemporaryMainBundle();
    writeFile(root / "OrvynFrameworks.bundle" / "areas.plist", "<plist/>");
    writeFile(root / "OrvynChat.bundle" / "expression.plist", "<plist/>");
    std::filesystem::create_directories(root / "OrvynFrameworkXib.bundle");
    EXPECT_EQ(NSBundle_Orvyn::ovGameBundlePathForResource("areas", "plist"),
              (root / "OrvynFrameworks.bundle" / "areas.plist").string());
    EXPECT_EQ(NSBundle_Orvyn::chatBundlePathForResource("expression", "plist"),
              (root / "OrvynChat.bundle" / "expression.plist").string());
    EXPECT_EQ(NSBundle_Orvyn::chatBundlePathForResource("areas", "plist"), std::nullopt);
    NSBundle_Orvyn::setGeneratedResourcesRoot("");
    EXPECT_EQ(NSBundle_Orvyn::ovGameBundlePathForResource("expression", "plist"), std::nullopt);
    EXPECT_EQ(NSBundle_Orvyn::ovGameBundlePathForResource("", "plist"), std::nullopt);
    ASSERT_TRUE(NSBundle_Orvyn::ovBundle());
    // Without the bundle folders there are no bundles and every text is its key.
    std::filesystem::remove_all(root / "OrvynFrameworks.bundle");
    EXPECT_FALSE(NSBundle_Orvyn::orvynFrameworksBundle());
    EXPECT_EQ(NSBundle_Orvyn::ovLocalizedString("confirm"), "confirm");
}

TEST(VersionStringTest, VersionsAndDisplayNamePreferringTheLocalisedOne) {
    auto main = NSBundle::mainBundle();
    EXPECT_EQ(NSBundle_VersionString::shortVersionString(main), "3.0.0");
    EXPECT_EQ(NSBundle_VersionString::versionString(main), "300");
    EXPECT_EQ(NSBundle_VersionString::displayNameString(main), "随纪");

    const std::string info =
        "<plist version=\"1.0\"><dict><key>CFBundleDisplayName</key><string>Plain</string></dict></plist>";
    const auto plain = utiltest::useTemporaryMainBundle("Plain");
    writeFile(plain / "Info.plist", info);
    EXPECT_EQ(NSBundle_VersionString::displayNameString(NSBundle::mainBundle()), "Plain");
    EXPECT_EQ(NSBundle_VersionString::versionString(NSBundle::mainBundle()), "");

    const auto localized = utiltest::useTemporaryMainBundle("Localized");
    writeFile(localized / "Info.plist", info);
    writeFile(localized / "zh-Hans.lproj" / "InfoPlist.strings", "\"CFBundleDisplayName\" = \"本地名\";");
    EXPECT_EQ(NSBundle_VersionString::displayNameString(NSBundle::mainBundle()), "本地名");
    EXPECT_EQ(NSBundle_VersionString::shortVersionString(nullptr), "");
}

TEST(ResourcePathTest, SandboxFolders) {
    EXPECT_EQ(NSBundle_resourcePath::documentsDirectory(), Sandbox::documents().string());
    EXPECT_EQ(NSBundle_resourcePath::cachesDirectory(), Sandbox::caches().string());
    EXPECT_EQ(NSBundle_resourcePath::tmpDirectory(), Sandbox::temporary().string());
    EXPECT_EQ(NSBundle_resourcePath::homeDirectory(), testenv::sandboxRoot().string());
}

struct ModelCase {
    const char* identifier;
    unsigned resolution;
};

class ResolutionTest : public ::testing::TestWithParam<ModelCase> {};

TEST_P(ResolutionTest, ModelIdentifierGivesTheScreenClass) {
    EXPECT_EQ(UIDevice_Category::resolutionForModelIdentifier(GetParam().identifier), GetParam().resolution)
        << GetParam().identifier;
}

INSTANTIATE_TEST_SUITE_P(
    Models, ResolutionTest,
    ::testing::Values(ModelCase{"iPhone1,1", 1}, ModelCase{"iPod3,1", 1}, ModelCase{"iPhone3,3", 2},
                      ModelCase{"iPod4,1", 2}, ModelCase{"iPhone5,4", 3}, ModelCase{"iPhone8,4", 3},
                      ModelCase{"iPod5,1", 3}, ModelCase{"iPad1,1", 4}, ModelCase{"iPad2,7", 4},
                      ModelCase{"iPad3,1", 5}, ModelCase{"iPad4,6", 5}, ModelCase{"iPhone7,2", 6},
                      ModelCase{"iPhone9,1", 6}, ModelCase{"iPhone7,1", 7}, ModelCase{"iPhone9,2", 7},
                      ModelCase{"i386", 999}, ModelCase{"x86_64", 999}, ModelCase{"iPhone10,1", 999},
                      ModelCase{"iPad2,8", 999}, ModelCase{"iphone8,4", 999}, ModelCase{"", 999}));

TEST(ResolutionTest, ComputedOnceThenKept) {
    UIDevice::currentDevice()->setModelIdentifier("iPhone8,4");
    EXPECT_EQ(UIDevice_Category::currentResolution(), 3u);
    UIDevice::currentDevice()->setModelIdentifier("iPhone9,2");
    EXPECT_EQ(UIDevice_Category::currentResolution(), 3u);
    EXPECT_EQ(UIDevice_Category::modelIdentifierReadCount(), 1);
    EXPECT_EQ(UIDevice_Category::getResolution(), 7u);
}

// A device takes the model of its screen, so the class the screens pick
// their sizes by follows the screen too.
TEST(ResolutionTest, TheModelOfAScreenGivesThatScreensClass) {
    struct Case {
        CGSize screen;
        CGFloat scale;
        const char* model;
        unsigned resolution;
    };
    const Case cases[] = {
        {{320, 480}, 1, "iPhone", 1},   {{320, 480}, 2, "iPhone", 2}, {{320, 568}, 2, "iPhone", 3},
        {{768, 1024}, 1, "iPad", 4},    {{768, 1024}, 2, "iPad", 5},  {{375, 667}, 2, "iPhone", 6},
        {{414, 736}, 2, "iPhone", 7},   {{414, 736}, 1, "iPhone", 7}, {{360, 640}, 2, "iPhone", 999},
        {{568, 320}, 2, "iPhone", 999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.width) + "x" + std::to_string(c.screen.height) + "@" +
                     std::to_string(c.scale));
        UIDevice::currentDevice()->becomeModelForScreen(c.screen, c.scale);
        EXPECT_EQ(UIDevice::currentDevice()->model(), c.model);
        EXPECT_EQ(UIDevice_Category::getResolution(), c.resolution) << UIDevice::currentDevice()->modelIdentifier();
    }
    UIDevice::resetForTesting();
}

TEST(SystemVersionTest, LeadingNumberOfTheVersion) {
    struct Case {
        const char* version;
        bool ios7, ios8;
    };
    for (const auto& [version, ios7, ios8] : {Case{"6.1", false, false}, Case{"7.0", true, false},
                                              Case{"7.1.2", true, false}, Case{"8.0", true, true},
                                              Case{"10.3", true, true}, Case{"", false, false}}) {
        UIDevice::currentDevice()->setSystemVersion(version);
        EXPECT_EQ(UIDevice_Category::isIOS7Version(), ios7) << version;
        EXPECT_EQ(UIDevice_Category::isIOS8Version(), ios8) << version;
    }
}

}  // namespace
