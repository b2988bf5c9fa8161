/*
 * Reads the game database for two uses: a list of picture paths with sizes and captions, and a
 * script of free heroes. Both open the file anew on each call and close it after reading. Without
 * a readable database, read returns an empty list, while freeHeroScript still returns a complete
 * script with empty arrays.
 */
#include "demo-server/DemoGamePictures.h"

#include <ctime>
#include <filesystem>

#include "core/BuildPaths.h"
#include "sqlite/SqlDatabase.h"
#include "sqlite/SqlResultSet.h"

namespace demo {

std::string DemoGamePictures::shippedDatabasePath() {
    return (std::filesystem::path(buildpaths::generatedResourcesDir()) / "OrvynFrameworks.bundle" / "game-info.db")
        .string();
}

std::vector<DemoGamePicture> DemoGamePictures::read(const std::string& databasePath) {
    std::vector<DemoGamePicture> pictures;
    if (!std::filesystem::exists(databasePath)) return pictures;
    auto db = New<SqlDatabase>(databasePath);
    if (!db->open()) return pictures;
    struct Query {
        const char* sql;
        const char* folder;
        int width, height;
    };
    // Icons are file names; skill pictures are named by the skill's code.
    const Query queries[] = {
        {"select icon, name from hero where icon != ''", "/news.kel/images/hero/info/", 120, 120},
        {"select icon, name from hero_skin where icon != ''", "/news.kel/images/box/skin/", 240, 136},
        {"select code || '.png', name from skill where code in "
         "(select q_skill from hero union select w_skill from hero union select e_skill from hero "
         "union select r_skill from hero)",
         "/news.kel/images/box/skill/", 96, 96},
        {"select icon, name from item where icon != ''", "/news.kel/images/hero/zhuangbei/", 96, 96},
        {"select icon, name from pve_drop_item where icon != ''", "/news.kel/images/box/item/", 96, 96},
    };
    for (const auto& query : queries) {
        auto rows = db->executeQuery(query.sql);
        // A query that gives no result set is passed over, and the later ones still run.
        while (rows && rows->next()) {
            pictures.push_back({query.folder + rows->stringForColumnIndex(0), query.width, query.height,
                                rows->stringForColumnIndex(1)});
        }
    }
    db->close();
    return pictures;
}

std::string DemoGamePictures::freeHeroScript(const std::string& databasePath, double now) {
    std::vector<std::string> names;
    if (std::filesystem::exists(databasePath)) {
        auto db = New<SqlDatabase>(databasePath);
        if (db->open()) {
            auto rows = db->executeQuery("select short_name from hero where short_name != '' order by code");
            while (rows && rows->next()) names.push_back(rows->stringForColumnIndex(0));
            db->close();
        }
    }
    // Writes up to `count` names from index `from` as a quoted array, stopping at the end of the
    // names. With 8 names, list(6, 4) holds the last two and list(10, 6) is "[]".
    auto list = [&](std::size_t from, std::size_t count) {
        std::string out = "[";
        for (std::size_t i = from; i < from + count && i < names.size(); ++i) {
            out += (i > from ? ", \"" : "\"") + names[i] + "\"";
        }
        return out + "]";
    };
    char update[8] = "0101";
    // Two days ahead as month and day: a `now` of 0 gives "0103".
    const std::time_t ahead = static_cast<std::time_t>(now) + 2 * 86400;
    std::tm day{};
    gmtime_r(&ahead, &day);
    std::strftime(update, sizeof update, "%m%d", &day);
    // The four slices do not overlap: names 0-5 and 6-9 before the update, 10-15 and 16-19 after
    // it.
    return "var heroZmOld = " + list(0, 6) + ";\nvar heroZmNew = " + list(10, 6) + ";\nvar heroZmVipOld = " +
           list(6, 4) + ";\nvar heroZmVipNew = " + list(16, 4) + ";\nvar update = \"" + update + "\";\n";
}

}  // namespace demo
