#pragma once
// The comic of the news web host: five chapters of six to twelve numbered
// pages, the chapter list file and the pages' paths on the image host.
#include <functional>
#include <string>
#include <vector>

struct DemoComicChapter {
    std::string name;
    std::vector<std::string> picturePaths;  // on the image host
};

class DemoComic {
public:
    static constexpr const char* kListPath = "/m/act/2016/anime/manhua.js";

    static const std::vector<DemoComicChapter>& chapters();
    // The list file: [{"name", "pictures": [absolute addresses]}], first chapter first.
    static std::string listJSON(const std::function<std::string(const std::string& path)>& imageURL);
};
