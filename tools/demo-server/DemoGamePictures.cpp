#include "demo-server/DemoGamePictures.h"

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
    };
    for (const auto& query : queries) {
        auto rows = db->executeQuery(query.sql);
        while (rows && rows->next()) {
            pictures.push_back({query.folder + rows->stringForColumnIndex(0), query.width, query.height,
                                rows->stringForColumnIndex(1)});
        }
    }
    db->close();
    return pictures;
}

}  // namespace demo
