// One names rule in every place that takes a player's name: the name page
// and the community's fake (the demo backend's) here, the esports fake in
// its own check (tests/tools/esports-fake), all against one table of names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/BuildPaths.h"
#include "core/JsonReader.h"
#include "core/Value.h"
#include "foundation/StringUtil.h"
#include "personal/name/OVPersonalNameViewController.h"
#include "support/fakes/CommunityNickname.h"

namespace personaltest {
namespace {

Value playerNamesTable() {
    std::ifstream in(std::filesystem::path(buildpaths::sourceDir()) / "tests/data/names/player-names.json",
                     std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return JsonReader::parse(text.str()).value_or(Value());
}

TEST(NameRuleTableTest, TheNamePageAndTheCommunityTakeTheSameNames) {
    const Value table = playerNamesTable();
    ASSERT_TRUE(table.is_array());
    ASSERT_GT(table.size(), 40u);
    for (const Value& c : table) {
        const std::string name = c.value("name", std::string());
        const bool accepted = c.value("accepted", false);
        SCOPED_TRACE(c.value("what", std::string()));
        EXPECT_EQ(testsupport::CommunityNickname::acceptable(name), accepted);
        // The page's field holds no more than the bound, so only names
        // within it reach the page's own check; beside the servers' rule it
        // refuses emoji too.
        if (str::utf16Length(name) > OVPersonalNameViewController::kMaxNameLength) continue;
        const std::string refusal = OVPersonalNameViewController::refusalOf(name);
        if (accepted) {
            EXPECT_TRUE(refusal.empty() || refusal == OVPersonalNameViewController::kEmojiText) << refusal;
        } else {
            EXPECT_FALSE(refusal.empty());
        }
    }
}

}  // namespace
}  // namespace personaltest
