/*
 * Builds the chapters' page paths once, at the first call, and writes them out as JSON, with each
 * path turned into an address by the caller's function.
 */
#include "demo-server/DemoComic.h"

#include "core/Value.h"

const std::vector<DemoComicChapter>& DemoComic::chapters() {
    static const std::vector<DemoComicChapter> kChapters = [] {
        const int pageCounts[] = {8, 6, 12, 9, 7};
        std::vector<DemoComicChapter> chapters;
        // The bound matches the five page counts above; chapter 3, with 12 pages, ends at
        // "/comic/3/12.png".
        for (int c = 0; c < 5; ++c) {
            DemoComicChapter chapter{std::to_string(c + 1), {}};
            for (int p = 1; p <= pageCounts[c]; ++p) {
                chapter.picturePaths.push_back("/comic/" + std::to_string(c + 1) + "/" + std::to_string(p) + ".png");
            }
            chapters.push_back(std::move(chapter));
        }
        return chapters;
    }();
    return kChapters;
}

std::string DemoComic::listJSON(const std::function<std::string(const std::string& path)>& imageURL) {
    Value list = Value::array();
    for (const auto& chapter : chapters()) {
        Value pictures = Value::array();
        for (const auto& path : chapter.picturePaths) pictures.push_back(imageURL(path));
        list.push_back(Value{{"name", chapter.name}, {"pictures", pictures}});
    }
    return list.dump();
}
