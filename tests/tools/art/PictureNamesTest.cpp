// Every bundle picture the code asks for has a row in the picture table, and
// every row was drawn by the build.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "PictureNameScanner.h"
#include "art/ArtTable.h"
#include "core/BuildPaths.h"
#include "device/gif/AnimatedGif.h"
#include "uikit/ImageLookup.h"
#include "uikit/UIImage.h"

namespace fs = std::filesystem;

namespace {

// Ties three things together: the picture names found in the source tree, the rows of the
// project's picture table, and the files drawn into the generated resources. The project tests
// load the table first, then either scan the sources with its name sources or open the drawn files
// and measure them. They therefore need the source tree, and the drawing test needs a finished
// build. The last test runs the scanner alone on a snippet held in the test.
std::string readSource(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string tableFile() { return (fs::path(buildpaths::resourcesDir()) / "art" / "images.json").string(); }

// A table that fails to load is reported here as a test failure, and an empty one is returned so
// that the caller still has a value to work with. ASSERT cannot be used, as it needs a function
// returning void.
art::ArtTable projectTable() {
    std::string error;
    auto table = art::ArtTable::load(tableFile(), &error);
    EXPECT_TRUE(table) << error;
    return table ? *table : *art::ArtTable::parse(R"({"images": []})", nullptr);
}

// Gives "file:line: bundle/name", with no bundle part for the main bundle.
std::string where(const PictureNameScanner::Use& use) {
    return use.file + ":" + std::to_string(use.line) + ": " + (use.bundle.empty() ? "" : use.bundle + "/") + use.name;
}

// The folders of the app and of the platform code that names pictures.
PictureNameScanner::Result scanProject(const art::ArtTable& table) {
    const fs::path root = buildpaths::sourceDir();
    PictureNameScanner scanner(table.nameSources());
    PictureNameScanner::Result all;
    for (const char* folder : {"host", "0.base_src", "2.project_source", "XYLoginSDKForIOS", "platform"}) {
        // A folder that is absent is passed over, because the directory iterator would throw on
        // it.
        if (!fs::exists(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            // The scanner compares this path with a name source's file as plain text, so it must
            // be relative to the root and use forward slashes on every platform.
            const std::string file = fs::relative(entry.path(), root).generic_string();
            auto found = scanner.scan(file, readSource(entry.path()));
            // Only uses and stray names are gathered. Patterns that matched nothing are left to
            // EveryNameSourceStillNamesPictures.
            all.uses.insert(all.uses.end(), found.uses.begin(), found.uses.end());
            all.unaccounted.insert(all.unaccounted.end(), found.unaccounted.begin(), found.unaccounted.end());
        }
    }
    // Tables of data that name pictures (the game database's rows): their
    // names are uses; their other file names are not pictures of the bundle.
    for (const auto& source : table.nameSources()) {
        // The walk above takes .cpp and .h files only, so no .sql file is scanned by both loops.
        // Two sources naming the same .sql file scan it twice, which only repeats its uses.
        if (!source.file.ends_with(".sql") || !fs::is_regular_file(root / source.file)) continue;
        auto found = scanner.scan(source.file, readSource(root / source.file));
        all.uses.insert(all.uses.end(), found.uses.begin(), found.uses.end());
    }
    return all;
}

TEST(PictureNamesTest, EveryPictureTheCodeAsksForHasARow) {
    const art::ArtTable table = projectTable();
    const auto found = scanProject(table);
    for (const auto& use : found.uses) {
        // EXPECT lets the loop go on, so one run lists each picture without a row.
        EXPECT_TRUE(table.find(use.bundle, use.name)) << where(use) << " has no row in resources/art/images.json";
    }
    for (const auto& use : found.unaccounted) {
        ADD_FAILURE() << where(use)
                      << " looks like a picture but reaches no known look-up: pass it to one, or list its table "
                         "as a name source in resources/art/images.json";
    }
    // The scan reaches the sign-in backdrop, the tab table and the HUD.
    auto uses = [&](const std::string& bundle, const std::string& name) {
        // Compares names exactly as the source spells them, unlike the table's find, so ".png"
        // must be given here when the code writes it.
        return std::any_of(found.uses.begin(), found.uses.end(),
                           [&](const auto& u) { return u.bundle == bundle && u.name == name; });
    };
    // Without these known names, a scan that found nothing would pass the loops above with nothing
    // to check.
    EXPECT_TRUE(uses("", "750.png"));
    EXPECT_TRUE(uses("", "lg_cancel_normal.png"));
    EXPECT_TRUE(uses("OrvynFrameworks.bundle", "tab_icon_me_sel"));
    EXPECT_TRUE(uses("OrvynFrameworks.bundle", "navigationBar_back_image.png"));
    EXPECT_TRUE(uses("ProgressHUD.bundle", "success.png"));
    EXPECT_TRUE(uses("OrvynFrameworks.bundle", "map301.png"));
    EXPECT_TRUE(uses("OrvynFrameworks.bundle", "bar10.png"));
}

TEST(PictureNamesTest, EveryNameSourceStillNamesPictures) {
    const art::ArtTable table = projectTable();
    const fs::path root = buildpaths::sourceDir();
    PictureNameScanner scanner(table.nameSources());
    for (const auto& source : table.nameSources()) {
        SCOPED_TRACE(source.file);
        // A renamed or deleted source file stops the test here, before an unreadable file could
        // look like a pattern without matches.
        ASSERT_TRUE(fs::is_regular_file(root / source.file)) << "the name source's file is gone";
        auto found = scanner.scan(source.file, readSource(root / source.file));
        // A pattern has to match a whole literal to count, so a changed naming scheme in the
        // source shows up here.
        EXPECT_TRUE(found.unmatchedPatterns.empty()) << "no literal matches " << source.pattern;
    }
}

TEST(PictureNamesTest, EveryRowWasDrawnAtItsSizeAndScales) {
    const art::ArtTable table = projectTable();
    const fs::path generated = buildpaths::generatedResourcesDir();
    // Without this, the empty table that projectTable returns after a failed load would let the
    // loop pass without a check.
    ASSERT_FALSE(table.rows().empty());
    for (const auto& row : table.rows()) {
        SCOPED_TRACE(row.name);
        // Found the way the app finds it.
        const std::string lookupName = row.bundle.empty() ? row.name : row.bundle + "/" + row.name;
        // Shows only that the lookup resolves the name to something; the checks below open each
        // expected file by its own path.
        EXPECT_TRUE(ImageLookup::resolveIn(generated, lookupName)) << lookupName;
        const auto files = art::ArtTable::outputFiles(row);
        // An animation is a single GIF, so its frames and canvas are checked on the first file and
        // at the first scale.
        if (row.isAnimation()) {
            std::ifstream in(generated / files.at(0), std::ios::binary);
            const Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            std::string problem;
            auto gif = AnimatedGif::decode(bytes, &problem);
            ASSERT_TRUE(gif) << files[0] << ": " << problem;
            EXPECT_EQ(static_cast<int>(gif->frames().size()), row.frames);
            // Sizes in the table are points and files are measured in pixels: a width of 25 at
            // scale 2 must give 50. Rounding makes the product a whole number.
            EXPECT_EQ(gif->canvasWidth(), std::lround(row.width * row.scales[0]));
            EXPECT_EQ(gif->canvasHeight(), std::lround(row.height * row.scales[0]));
            continue;
        }
        // outputFiles lists files in the order of the row's scales, so one index serves both:
        // scales 2 and 3 give the "@2x" file, then the "@3x" file.
        for (std::size_t i = 0; i < files.size(); ++i) {
            auto image = UIImage::imageWithContentsOfFile((generated / files[i]).string());
            ASSERT_TRUE(image) << files[i];
            EXPECT_EQ(image->pixelWidth(), std::lround(row.width * row.scales[i])) << files[i];
            EXPECT_EQ(image->pixelHeight(), std::lround(row.height * row.scales[i])) << files[i];
        }
    }
}

TEST(PictureNameScannerTest, FindsLookUpsTablesAndStrayPictureNames) {
    art::ArtNameSource tabs{"screens/Tabs.cpp", "tab_icon_\\w+", "OrvynFrameworks.bundle"};
    PictureNameScanner scanner({tabs});
    // Each line tries one rule. The name joined with + is no use, as its literal is not followed
    // by a comma or bracket. "/img/%ld.png" is no stray either, since a picture file name may not
    // contain a slash or percent sign. The commented-out call must be ignored.
    const std::string code = R"(
        button->setImage(UIImage::imageNamed("new_icon.png"), UIControlStateNormal);
        auto banner = UIImage_Orvyn::ovImageNamed("banner");
        auto smile = UIImage_Orvyn::chatImageNamed( "smile" );
        return UIImage::imageNamed("OrvynFrameworks.bundle/" + name);
        hud->setCustomView(UIImage::imageNamed("ProgressHUD.bundle/info.png"));
        LoginScreenParts::showImageNamed(arrow, "white_back.png");
        constexpr const char* kStar = "star.png";
        const char quote = '"';
        auto url = format("/img/%ld.png", id);
        // UIImage::imageNamed("in_a_comment.png");
        const Spec specs[] = {{"标题", "tab_icon_news", "tab_icon_news_sel"}};
    )";
    auto found = scanner.scan("screens/Tabs.cpp", code);
    std::vector<std::string> uses;
    for (const auto& u : found.uses) uses.push_back(u.bundle + "|" + u.name);
    // The scanner collects look-up calls first and name-source matches after them, so the tab
    // names come last. "ProgressHUD.bundle/info.png" is split at the slash into bundle and name.
    EXPECT_EQ(uses, (std::vector<std::string>{"|new_icon.png", "OrvynFrameworks.bundle|banner",
                                              "OrvynChat.bundle|smile", "ProgressHUD.bundle|info.png",
                                              "|white_back.png", "OrvynFrameworks.bundle|tab_icon_news",
                                              "OrvynFrameworks.bundle|tab_icon_news_sel"}));
    // The other picture names were already counted as uses, and the tab names have no extension,
    // so only the constant is left over.
    ASSERT_EQ(found.unaccounted.size(), 1u);
    EXPECT_EQ(found.unaccounted[0].name, "star.png");
    EXPECT_EQ(found.unaccounted[0].line, 8);
    EXPECT_TRUE(found.unmatchedPatterns.empty());

    // The same table elsewhere is not this source's; a source that matches nothing says so.
    EXPECT_TRUE(scanner.scan("screens/Other.cpp", code).unmatchedPatterns.empty());
    // The path is the source's own but the text holds no literal at all, so its pattern comes back
    // as unmatched.
    EXPECT_EQ(scanner.scan("screens/Tabs.cpp", "int x;").unmatchedPatterns,
              std::vector<std::string>{"tab_icon_\\w+"});
}

}  // namespace
