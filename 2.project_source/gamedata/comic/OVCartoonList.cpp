/*
 * Turns the chapter file into a list of chapters. Text goes through a depth check and the parser,
 * then through the same filter as a body that is already parsed.
 */
#include "gamedata/comic/OVCartoonList.h"

#include "core/JsonReader.h"
#include "core/Value.h"

bool OVCartoonList::isWebAddress(const std::string& address) {
    if (address.size() > kMaxTextBytes) return false;
    const bool web = address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0;
    // The explicit length of 5 keeps the final zero byte in the set; without it the text would end
    // before that byte.
    return web && address.find_first_of(std::string_view(" \r\n\t\0", 5)) == std::string::npos;
}

std::optional<std::vector<OVCartoonChapter>> OVCartoonList::chaptersFromJSON(const Value& body) {
    if (!body.is_array()) return std::nullopt;
    std::vector<OVCartoonChapter> chapters;
    for (const auto& entry : body) {
        // The limit counts chapters kept, not entries read.
        if (chapters.size() >= kMaxChapters) break;
        if (!entry.is_object()) continue;
        auto name = entry.find("name");
        auto pictures = entry.find("pictures");
        if (name == entry.end() || !name->is_string() || pictures == entry.end() || !pictures->is_array()) continue;
        OVCartoonChapter chapter;
        chapter.name = name->get<std::string>();
        if (chapter.name.empty() || chapter.name.size() > kMaxTextBytes) continue;
        for (const auto& picture : *pictures) {
            if (chapter.pictures.size() >= kMaxPicturesPerChapter) break;
            if (picture.is_string() && isWebAddress(picture.get<std::string>())) {
                chapter.pictures.push_back(picture.get<std::string>());
            }
        }
        if (!chapter.pictures.empty()) chapters.push_back(std::move(chapter));
    }
    return chapters;
}

std::optional<std::vector<OVCartoonChapter>> OVCartoonList::chaptersFromText(std::string_view text) {
    // Nesting is checked before parsing, so deeply nested text does not reach the parser.
    if (!JsonReader::depthWithin(text, kMaxDepth)) return std::nullopt;
    auto parsed = JsonReader::parse(text);
    if (!parsed) return std::nullopt;
    return chaptersFromJSON(*parsed);
}
