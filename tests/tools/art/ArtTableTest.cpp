// The picture table: rows, styles, the files each row is drawn to, and a
// clear error for each kind of broken table.
#include <gtest/gtest.h>

#include "art/ArtTable.h"

namespace {

// Checks the picture table from three sides: JSON text read by parse, file names worked out by
// outputFiles, and load given a path that does not exist. The parsing tests keep their JSON
// inline, so they depend on no file of the project. A refused table shows as a false result plus a
// message in the caller's error string, and the tests check both. The naming test fills ArtRow by
// hand and calls outputFiles directly, so it needs no parsed table.
TEST(ArtTableTest, RowsTakeTheirStyleAndOverrideIt) {
    std::string error;
    // The "tab" style supplies kind, size and colour. The first row takes them as they are, the
    // second replaces the colour and adds scales, and the third uses neither a style nor a bundle.
    auto table = art::ArtTable::parse(R"({
        "styles": {"tab": {"kind": "icon", "size": [25, 25], "color": "#a6abb1"}},
        "images": [
          {"name": "tab_icon_me", "bundle": "OrvynFrameworks.bundle", "style": "tab", "glyph": "f007"},
          {"name": "tab_icon_me_sel", "bundle": "OrvynFrameworks.bundle", "style": "tab", "glyph": "f007",
           "color": "#36a6fa80", "scales": [2, 3]},
          {"name": "750.png", "kind": "backdrop", "size": [375, 667], "gradient": ["#102030"], "title": "苍穹战纪"}
        ],
        "name_sources": [{"file": "a/Tabs.cpp", "pattern": "tab_icon_\\w+", "bundle": "OrvynFrameworks.bundle"}]
    })", &error);
    // Stops here with the parser's message, since everything below dereferences the table.
    ASSERT_TRUE(table) << error;
    ASSERT_EQ(table->rows().size(), 3u);
    const auto* normal = table->find("OrvynFrameworks.bundle", "tab_icon_me");
    ASSERT_TRUE(normal);
    EXPECT_EQ(normal->kind, art::ArtKind::Icon);
    // The glyph is written as hexadecimal text and stored as a code point: "f007" becomes U+F007.
    EXPECT_EQ(normal->glyph, U'\uf007');
    // Colours are held as red, green, blue, alpha. Six digits mean fully opaque, so "#a6abb1"
    // gains FF at the end.
    EXPECT_EQ(normal->color, 0xa6abb1FFu);
    EXPECT_EQ(normal->width, 25);
    // Neither the row nor its style names scales, so this is the default: scale 2 alone.
    EXPECT_EQ(normal->scales, std::vector<int>{2});
    const auto* selected = table->find("OrvynFrameworks.bundle", "tab_icon_me_sel");
    ASSERT_TRUE(selected);
    // With eight digits the last two are the alpha, so 80 is kept and no FF is added.
    EXPECT_EQ(selected->color, 0x36a6fa80u);
    EXPECT_EQ(selected->scales, (std::vector<int>{2, 3}));
    // A row without "bundle" belongs to the main bundle, which is asked for with an empty string.
    const auto* backdrop = table->find("", "750.png");
    ASSERT_TRUE(backdrop);
    EXPECT_EQ(backdrop->kind, art::ArtKind::Backdrop);
    // One colour is enough for a gradient; it still arrives as a list.
    EXPECT_EQ(backdrop->gradient, std::vector<art::ArtColor>{0x102030FFu});
    EXPECT_EQ(backdrop->title, "苍穹战纪");
    EXPECT_FALSE(table->find("", "tab_icon_me"));  // another bundle
    // The app names a picture with or without ".png" and a scale: the same file.
    for (const char* asked : {"750", "750@2x", "750@3x.png"}) EXPECT_EQ(table->find("", asked), backdrop) << asked;
    // Compares pointers, so the lookup must return the very same row, not one with equal contents.
    // The extension is ignored inside a named bundle too.
    EXPECT_EQ(table->find("OrvynFrameworks.bundle", "tab_icon_me.png"), normal);
    // Only a ".png" and a scale suffix may differ; a longer name that merely begins with "750" is
    // no match.
    EXPECT_FALSE(table->find("", "7500"));
    ASSERT_EQ(table->nameSources().size(), 1u);
    EXPECT_EQ(table->nameSources()[0].bundle, "OrvynFrameworks.bundle");
}

TEST(ArtTableTest, OutputFilesFollowTheLookupsNaming) {
    struct Case {
        std::string name, bundle;
        std::vector<int> scales;
        std::vector<std::string> files;
    };
    const Case cases[] = {
        {"750.png", "", {2}, {"750@2x.png"}},
        {"1242.png", "", {3}, {"1242@3x.png"}},
        {"tab_icon_info", "OrvynFrameworks.bundle", {2, 3},
         {"OrvynFrameworks.bundle/tab_icon_info@2x.png", "OrvynFrameworks.bundle/tab_icon_info@3x.png"}},
        {"text_gradu_color@2x", "OrvynFrameworks.bundle", {2}, {"OrvynFrameworks.bundle/text_gradu_color@2x.png"}},
        {"success.png", "ProgressHUD.bundle", {1}, {"ProgressHUD.bundle/success.png"}},
        {"raid_mhly.jpg", "OrvynFrameworks.bundle", {2}, {"OrvynFrameworks.bundle/raid_mhly@2x.jpg"}},
    };
    for (const auto& c : cases) {
        art::ArtRow row;
        row.name = c.name;
        row.bundle = c.bundle;
        row.scales = c.scales;
        EXPECT_EQ(art::ArtTable::outputFiles(row), c.files) << c.name;
    }
    // An animated badge keeps its plain name even at scale 2: no "@2x" is put into a ".gif".
    art::ArtRow badge;
    badge.name = "host_live_ing.gif";
    badge.bundle = "OrvynFrameworks.bundle";
    badge.kind = art::ArtKind::Badge;
    badge.scales = {2};
    EXPECT_EQ(art::ArtTable::outputFiles(badge), std::vector<std::string>{"OrvynFrameworks.bundle/host_live_ing.gif"});
}

TEST(ArtTableTest, BrokenTablesAreRefusedWithTheRowAndTheReason) {
    // The valid part of an icon row, without name or braces. Each case puts its one mistake before
    // it and closes the row after it, so nothing else can be the reason for the refusal.
    const std::string icon = R"("kind": "icon", "glyph": "f007", "size": [25, 25])";
    struct Case {
        std::string table;
        std::string error;  // a part of the message
    };
    const Case cases[] = {
        {"not json", "not valid JSON"},
        {"[]", "not a JSON object"},
        {"{}", "\"images\" must be a list"},
        {R"({"images": [{"name": "../up", )" + icon + "}]}", "row 1: \"name\" must be a plain file name"},
        {R"({"images": [{"name": "a", "bundle": "x/y.bundle", )" + icon + "}]}", "plain file name"},
        {R"({"images": [{"name": "a", "bundle": "Other", )" + icon + "}]}", "must end in .bundle"},
        {R"({"images": [{"name": "a.jpeg", )" + icon + "}]}", "named \".jpg\""},
        {R"({"images": [{"name": "a", "kind": "icon", "glyph": "f007"}]})", "\"size\" must be"},
        {R"({"images": [{"name": "a", "kind": "icon", "glyph": "f007", "size": [0, 5]}]})", "between 0 and 2048"},
        {R"({"images": [{"name": "a", "kind": "icon", "glyph": "zz", "size": [5, 5]}]})", "not a hexadecimal"},
        {R"({"images": [{"name": "a", "kind": "icon", "glyph": "d800", "size": [5, 5]}]})", "not a valid code point"},
        {R"({"images": [{"name": "a", "kind": "icon", "size": [5, 5]}]})", "\"glyph\" is missing"},
        {R"({"images": [{"name": "a", "color": "red", )" + icon + "}]}", "not a colour like"},
        {R"({"images": [{"name": "a", "scales": [4], )" + icon + "}]}", "each scale is 1, 2 or 3"},
        {R"({"images": [{"name": "a@2x", "scales": [3], )" + icon + "}]}", "drawn at that scale only"},
        {R"({"images": [{"name": "a", "kind": "sticker", "size": [5, 5]}]})", "\"kind\" must be"},
        {R"({"images": [{"name": "a", "kind": "backdrop", "size": [5, 5]}]})", "\"gradient\" must be"},
        {R"({"images": [{"name": "a.gif", )" + icon + "}]}", "only it"},
        {R"({"images": [{"name": "a.gif", "kind": "badge", "glyph": "f03d", "size": [8, 4]}]})", "2 or more frames"},
        {R"({"images": [{"name": "a", "kind": "badge", "glyph": "f03d", "frames": 4, "size": [8, 4]}]})", "only it"},
        {R"({"images": [{"name": "a.gif", "kind": "badge", "glyph": "f03d", "frames": 4, "scales": [2, 3],)"
         R"( "size": [8, 4]}]})", "one scale"},
        {R"({"images": [{"name": "a.gif", "kind": "badge", "glyph": "f03d", "frames": 90, "size": [8, 4]}]})",
         "\"frames\" must be"},
        {R"({"images": [{"name": "a", "style": "none", )" + icon + "}]}", "no style \"none\""},
        {R"({"images": [{"name": "a", )" + icon + R"(}, {"name": "a", )" + icon + "}]}",
         "row 2 (a): the name is listed twice"},
        {R"({"images": [{"name": "a", )" + icon + R"(}, {"name": "a.png", )" + icon + "}]}",
         "drawn to the same file a@2x.png"},
        {R"({"images": [], "name_sources": [{"file": "x.cpp"}]})", "needs \"file\" and \"pattern\""},
    };
    for (const auto& c : cases) {
        // A fresh string for each case, so a message left by the one before cannot satisfy the
        // search.
        std::string error;
        EXPECT_FALSE(art::ArtTable::parse(c.table, &error)) << c.table;
        // Looks for a fragment, so the rest of the wording may change. The checks are EXPECT, so
        // one failing case does not hide those after it.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.table << " gave: " << error;
    }
}

TEST(ArtTableTest, AMissingTableFileIsAnError) {
    std::string error;
    EXPECT_FALSE(art::ArtTable::load("/nonexistent/images.json", &error));
    // The message must carry the path, so that whoever runs the tool sees which file was looked
    // for.
    EXPECT_NE(error.find("cannot read /nonexistent/images.json"), std::string::npos) << error;
}

}  // namespace
