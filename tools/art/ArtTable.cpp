/*
 * Turns the JSON picture table into checked rows and answers look-ups in it. load() reads the file
 * and hands its text to parse(), which collects the styles first, then lays each image row over
 * its style and passes the result to readRow(). The field readers throw ArtFault at the first
 * fault, and parse() catches it, adds the row it was at and gives no table, so a caller never gets
 * a partly read one. stemOf() is shared by the name check, find() and outputFiles(), so a change
 * to it moves both the look-ups and the names of the drawn files.
 */
#include "art/ArtTable.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace art {
namespace {

using Json = nlohmann::json;

// The limit is in points, before the scale is applied: 2048 points at scale 3 make 6144 pixels a
// side.
constexpr double kMaxArtPoints = 2048;

// Reading one row; the first fault found is thrown as a message and turned
// into the table's error by parse().
struct ArtFault {
    std::string message;
};

// Being [[noreturn]], it ends the reader at once, so the lines after a check can use the value
// without a branch of their own.
[[noreturn]] void fault(const std::string& message) { throw ArtFault{message}; }

// The fallback stands in for an absent key only. A key with the wrong type, null included, is a
// fault, and an empty text that is present is returned as it is.
std::string textField(const Json& row, const char* key, const std::string& fallback = "") {
    auto it = row.find(key);
    if (it == row.end()) return fallback;
    if (!it->is_string()) fault(std::string("\"") + key + "\" is not a text");
    return it->get<std::string>();
}

double numberField(const Json& row, const char* key, double fallback) {
    auto it = row.find(key);
    if (it == row.end()) return fallback;
    if (!it->is_number()) fault(std::string("\"") + key + "\" is not a number");
    return it->get<double>();
}

ArtColor parseColor(const Json& value, const char* key) {
    if (!value.is_string()) fault(std::string("\"") + key + "\" is not a colour text");
    const std::string text = value.get<std::string>();
    // The shape is checked before the conversion: with one to four pairs of hex digits guaranteed,
    // stoul() can neither throw nor pass 32 bits.
    const bool shapeOk = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                         text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!shapeOk) fault(std::string("\"") + key + "\" is not a colour like #rrggbb or #rrggbbaa: " + text);
    ArtColor rgba = static_cast<ArtColor>(std::stoul(text.substr(1), nullptr, 16));
    // Six digits carry no alpha, so they move up a byte and become opaque: "#E8412C" gives
    // 0xE8412C, then 0xE8412CFF. Eight digits are already in the 0xRRGGBBAA order.
    return text.size() == 7 ? (rgba << 8) | 0xFF : rgba;
}

// An absent colour is told apart from every real one, since 0 is itself a valid, fully transparent
// black. Callers use value_or() to keep the row's default, or store the empty optional as it is
// for `glow`.
std::optional<ArtColor> colorField(const Json& row, const char* key) {
    auto it = row.find(key);
    if (it == row.end()) return std::nullopt;
    return parseColor(*it, key);
}

// Returns 0 for an optional glyph that is absent. That is why a written code of 0 is refused
// below: it could not be told from no glyph.
char32_t glyphField(const Json& row, const char* key, bool required) {
    auto it = row.find(key);
    if (it == row.end()) {
        if (required) fault(std::string("\"") + key + "\" is missing");
        return 0;
    }
    if (!it->is_string()) fault(std::string("\"") + key + "\" is not a hexadecimal code point text");
    const std::string text = it->get<std::string>();
    // At most six digits keep the number small enough for stoul(). Prefixes such as "U+" or "0x"
    // are refused, so "f005" is read as 0xF005.
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        fault(std::string("\"") + key + "\" is not a hexadecimal code point: " + text);
    const auto code = static_cast<char32_t>(std::stoul(text, nullptr, 16));
    // Six digits can still reach 0xFFFFFF, past the last Unicode code point 0x10FFFF, and the
    // surrogates D800 to DFFF stand for no character of their own.
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        fault(std::string("\"") + key + "\" is not a valid code point: " + text);
    return code;
}

// A single file or folder name: nothing that could leave the output folder.
void checkPlainName(const std::string& name, const char* what) {
    if (name.empty()) fault(std::string(what) + " is empty");
    // Only the whole names "." and ".." are refused, so a name such as "a..b" passes. The
    // backslash is refused on every platform.
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos || name == "." || name == "..")
        fault(std::string(what) + " must be a plain file name: " + name);
}

bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// "750.png" → "750", "map.jpg" → "map", "text_gradu_color@2x" → "text_gradu_color".
std::string stemOf(const std::string& name) {
    std::string stem = endsWith(name, ".png") || endsWith(name, ".jpg") ? name.substr(0, name.size() - 4) : name;
    for (const char* scale : {"@2x", "@3x"}) {
        if (endsWith(stem, scale)) stem.resize(stem.size() - 3);
    }
    return stem;
}

// Expects the row with its style already merged in. The defaults come from ArtRow itself: each
// optional field is read with the member's current value as its fallback, so a default is changed
// in the header and not here.
ArtRow readRow(const Json& row) {
    ArtRow out;
    out.name = textField(row, "name");
    checkPlainName(out.name, "\"name\"");
    if (endsWith(out.name, ".jpeg")) fault("JPEG pictures are named \".jpg\": " + out.name);
    // Names such as ".png" or "@2x.png" pass the plain name check but leave nothing to build a
    // file name from.
    if (stemOf(out.name).empty()) fault("\"name\" has no stem: " + out.name);
    out.bundle = textField(row, "bundle");
    if (!out.bundle.empty()) {
        checkPlainName(out.bundle, "\"bundle\"");
        if (!endsWith(out.bundle, ".bundle")) fault("\"bundle\" must end in .bundle: " + out.bundle);
    }

    auto size = row.find("size");
    if (size == row.end() || !size->is_array() || size->size() != 2 || !(*size)[0].is_number() ||
        !(*size)[1].is_number())
        fault("\"size\" must be [width, height] in points");
    out.width = (*size)[0].get<double>();
    out.height = (*size)[1].get<double>();
    // Zero is excluded and 2048 included. Fractions of a point are allowed.
    if (!(out.width > 0 && out.width <= kMaxArtPoints && out.height > 0 && out.height <= kMaxArtPoints))
        fault("\"size\" must be between 0 and 2048 points a side");

    auto scales = row.find("scales");
    if (scales == row.end()) {
        out.scales = {2};
    } else {
        if (!scales->is_array() || scales->empty()) fault("\"scales\" must be a list such as [2, 3]");
        std::set<int> seen;
        for (const auto& s : *scales) {
            if (!s.is_number_integer() || s.get<int>() < 1 || s.get<int>() > 3) fault("each scale is 1, 2 or 3");
            // A repeated scale would give the row the same output file twice. The set only finds
            // repeats; `scales` keeps the order of the table, which outputFiles() follows.
            if (!seen.insert(s.get<int>()).second) fault("a scale is listed twice");
            out.scales.push_back(s.get<int>());
        }
    }
    if (endsWith(out.name, "@2x") || endsWith(out.name, "@3x")) {
        // The name already carries its scale: only that file would be found.
        const int named = out.name.back() == 'x' ? out.name[out.name.size() - 2] - '0' : 0;
        if (out.scales != std::vector<int>{named}) fault("a name ending in @" + std::to_string(named) +
                                                         "x is drawn at that scale only: " + out.name);
    }

    const std::string kind = textField(row, "kind");
    if (kind == "icon") {
        out.kind = ArtKind::Icon;
        out.glyph = glyphField(row, "glyph", true);
        out.color = colorField(row, "color").value_or(out.color);
        out.padding = numberField(row, "padding", out.padding);
        // The padding is taken on both sides, so at 0.5 nothing of the shorter side would be left
        // for the glyph.
        if (!(out.padding >= 0 && out.padding < 0.5)) fault("\"padding\" must be from 0 up to 0.5");
    } else if (kind == "backdrop") {
        out.kind = ArtKind::Backdrop;
        auto gradient = row.find("gradient");
        // One colour is enough; an empty list is refused.
        if (gradient == row.end() || !gradient->is_array() || gradient->empty())
            fault("\"gradient\" must be a list of colours, top first");
        for (const auto& c : *gradient) out.gradient.push_back(parseColor(c, "gradient"));
        out.glow = colorField(row, "glow");
        out.emblem = glyphField(row, "emblem", false);
        out.emblemColor = colorField(row, "emblem_color").value_or(out.emblemColor);
        out.title = textField(row, "title");
        out.subtitle = textField(row, "subtitle");
        out.titleColor = colorField(row, "title_color").value_or(out.titleColor);
        out.subtitleColor = colorField(row, "subtitle_color").value_or(out.subtitleColor);
        out.titleY = numberField(row, "title_y", out.titleY);
        if (!(out.titleY > 0 && out.titleY < 1)) fault("\"title_y\" must lie between 0 and 1");
    } else if (kind == "badge") {
        out.kind = ArtKind::Badge;
        out.glyph = glyphField(row, "glyph", true);
        out.color = colorField(row, "color").value_or(out.color);
        out.background = colorField(row, "background").value_or(out.background);
        out.title = textField(row, "title");
        out.titleColor = colorField(row, "title_color").value_or(out.titleColor);
        // The cast drops a fraction before the range is checked, so 2.7 counts as 2 frames and 0.9
        // becomes 0 and is refused.
        out.frames = static_cast<int>(numberField(row, "frames", 1));
        out.frameDelay = static_cast<int>(numberField(row, "frame_delay", out.frameDelay));
        if (out.frames < 1 || out.frames > 30) fault("\"frames\" must be from 1 to 30");
        if (out.frameDelay < 2 || out.frameDelay > 500) fault("\"frame_delay\" must be from 2 to 500 hundredths");
    } else {
        fault("\"kind\" must be \"icon\", \"backdrop\" or \"badge\", not \"" + kind + "\"");
    }
    // The first test refuses a ".gif" name on an icon or backdrop, since isAnimation() holds for
    // badges only. The second ties the name to the frame count: "x.gif" with 1 frame fails, and so
    // does "x.png" with 3.
    if (endsWith(out.name, ".gif") != out.isAnimation() || (out.isAnimation() != (out.frames > 1)))
        fault("an animated badge of 2 or more frames is named \"….gif\", and only it: " + out.name);
    // outputFiles() gives an animation a single file with no scale in its name, so a second scale
    // would have nowhere to go.
    if (out.isAnimation() && out.scales.size() != 1) fault("a GIF is drawn at one scale: " + out.name);
    return out;
}

ArtNameSource readNameSource(const Json& entry) {
    ArtNameSource out;
    out.file = textField(entry, "file");
    out.pattern = textField(entry, "pattern");
    out.bundle = textField(entry, "bundle");
    if (out.file.empty() || out.pattern.empty()) fault("a name source needs \"file\" and \"pattern\"");
    return out;
}

}  // namespace

std::optional<ArtTable> ArtTable::parse(const std::string& text, std::string* error) {
    auto failWith = [&](const std::string& message) -> std::optional<ArtTable> {
        if (error) *error = message;
        return std::nullopt;
    };
    // The null is the unused parser callback and the false turns exceptions off, so bad JSON comes
    // back as a discarded value.
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) return failWith("the table is not valid JSON");
    if (!root.is_object()) return failWith("the table is not a JSON object");

    ArtTable table;
    std::map<std::string, Json> styles;
    // Names the place being read and is moved on as the loops advance, so a fault thrown deep in a
    // reader is reported as, for example, "row 3 (tab.png): …".
    std::string where = "the table";
    try {
        table.iconFont_ = textField(root, "icon_font", table.iconFont_);
        table.textFont_ = textField(root, "text_font", table.textFont_);
        if (auto it = root.find("styles"); it != root.end()) {
            if (!it->is_object()) fault("\"styles\" is not an object");
            for (const auto& [name, style] : it->items()) {
                if (!style.is_object()) fault("style \"" + name + "\" is not an object");
                styles[name] = style;
            }
        }
        auto images = root.find("images");
        if (images == root.end() || !images->is_array()) fault("\"images\" must be a list of rows");
        std::set<std::pair<std::string, std::string>> names;
        std::set<std::string> files;
        for (std::size_t i = 0; i < images->size(); ++i) {
            const Json& entry = (*images)[i];
            where = "row " + std::to_string(i + 1);
            if (!entry.is_object()) fault("not an object");
            Json merged = Json::object();
            if (auto style = entry.find("style"); style != entry.end()) {
                if (!style->is_string()) fault("\"style\" is not a text");
                auto found = styles.find(style->get<std::string>());
                if (found == styles.end()) fault("no style \"" + style->get<std::string>() + "\"");
                merged = found->second;
            }
            // update() replaces whole top-level keys: a row's "gradient" takes the place of the
            // style's list and is not joined to it. A "style" key inside a style is not followed.
            merged.update(entry);
            ArtRow row = readRow(merged);
            where += " (" + row.name + ")";
            if (!names.insert({row.bundle, row.name}).second) fault("the name is listed twice");
            for (const auto& file : outputFiles(row)) {
                if (!files.insert(file).second) fault("another row is drawn to the same file " + file);
            }
            table.rows_.push_back(std::move(row));
        }
        if (auto it = root.find("name_sources"); it != root.end()) {
            if (!it->is_array()) fault("\"name_sources\" must be a list");
            for (std::size_t i = 0; i < it->size(); ++i) {
                where = "name source " + std::to_string(i + 1);
                if (!(*it)[i].is_object()) fault("not an object");
                table.nameSources_.push_back(readNameSource((*it)[i]));
            }
        }
    } catch (const ArtFault& f) {
        return failWith(where + ": " + f.message);
    }
    return table;
}

std::optional<ArtTable> ArtTable::load(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto table = parse(text.str(), error);
    if (!table && error) *error = path + ": " + *error;
    return table;
}

const ArtRow* ArtTable::find(const std::string& bundle, const std::string& name) const {
    // Exact names go first, so that with both "map.png" and "map.jpg" in a bundle each finds its
    // own row. Asking for "map" then falls to the stem search, where the earlier row wins.
    for (const auto& row : rows_) {
        if (row.bundle == bundle && row.name == name) return &row;
    }
    // The app asks for a picture with or without ".png" and a scale, as the
    // bundle look-up finds the same file either way.
    const std::string stem = stemOf(name);
    for (const auto& row : rows_) {
        // Animations are left out here, so a GIF is found by its full name only.
        if (row.bundle == bundle && !row.isAnimation() && stemOf(row.name) == stem) return &row;
    }
    return nullptr;
}

bool ArtRow::isJpeg() const { return endsWith(name, ".jpg"); }

bool ArtRow::isAnimation() const { return kind == ArtKind::Badge && endsWith(name, ".gif"); }

// The files come in the order of `scales`; the drawing loop in main() pairs files[i] with
// scales[i] and depends on that.
std::vector<std::string> ArtTable::outputFiles(const ArtRow& row) {
    const std::string folder = row.bundle.empty() ? "" : row.bundle + "/";
    if (row.isAnimation()) return {folder + row.name};
    std::vector<std::string> files;
    for (int scale : row.scales) {
        files.push_back(folder + stemOf(row.name) + (scale == 1 ? "" : "@" + std::to_string(scale) + "x") +
                        (row.isJpeg() ? ".jpg" : ".png"));
    }
    return files;
}

}  // namespace art
