#pragma once
// The pictures of the game database's heroes, skins, skills and items, by the
// paths the app asks the picture hosts for, with the caption each is drawn
// with. Read from the shipped game database of the build.
#include <string>
#include <vector>

namespace demo {

struct DemoGamePicture {
    std::string path;
    int width = 0;
    int height = 0;
    std::string caption;
};

class DemoGamePictures {
public:
    // The shipped game database of this build.
    static std::string shippedDatabasePath();
    // Empty when the database cannot be read.
    static std::vector<DemoGamePicture> read(const std::string& databasePath);
    // The free-hero script of the week of `now` (seconds since 1970): six
    // heroes free for everyone and four VIP heroes before and after an update
    // day two days ahead, by the short names of the database's heroes.
    static std::string freeHeroScript(const std::string& databasePath, double now);
};

}  // namespace demo
