#pragma once
// The table of the app's bundle pictures (resources/art/images.json): for each
// picture the name the code asks for, the bundle it lives in, its size in
// points, the scales to draw and how it looks (an icon-font glyph or a
// gradient backdrop with a title). Rows may take their look from a named
// style and override any field of it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace art {

// 0xRRGGBBAA.
using ArtColor = std::uint32_t;

enum class ArtKind { Icon, Backdrop, Badge };

struct ArtRow {
    std::string name;    // as the code passes it ("750.png", "tab_icon_info", "text_gradu_color@2x")
    std::string bundle;  // "" for the main bundle, else "OrvynFrameworks.bundle", ...
    ArtKind kind = ArtKind::Icon;
    double width = 0, height = 0;  // points
    std::vector<int> scales;       // 1 to 3

    // Icons: one glyph of the icon font, fitted into the box less the padding.
    char32_t glyph = 0;
    ArtColor color = 0x000000FF;
    double padding = 0.08;  // of the shorter side, on each side

    // Backdrops: a top-to-bottom gradient, an optional soft glow, an optional
    // large faint glyph and an optional title and subtitle.
    std::vector<ArtColor> gradient;
    std::optional<ArtColor> glow;
    char32_t emblem = 0;
    ArtColor emblemColor = 0xFFFFFF20;
    std::string title;
    std::string subtitle;
    ArtColor titleColor = 0xFFFFFFFF;
    ArtColor subtitleColor = 0xFFFFFFB0;
    double titleY = 0.3;  // centre of the title, as a fraction of the height

    // Badges: a rounded pill in `background` with the glyph (in `color`) before
    // the title (in `titleColor`). A badge named "x.gif" is an animated GIF of
    // `frames` frames, `frameDelay` hundredths of a second each, in which the
    // glyph pulses; it is drawn at its one scale.
    ArtColor background = 0xE8412CFF;
    int frames = 1;
    int frameDelay = 10;
    bool isAnimation() const;
    // Written as a JPEG file (names ending in ".jpg"): opaque, on white.
    bool isJpeg() const;
};

// A name that a picture is looked up under in code, with the bundle it is
// looked up in: where the code builds names at run time (tables, patterns),
// the table says which source file holds them and what they look like.
struct ArtNameSource {
    std::string file;     // relative to the source root
    std::string pattern;  // an ECMAScript regular expression the literals match in full
    std::string bundle;
};

class ArtTable {
public:
    // Null and `error` set when the text is not a valid table.
    static std::optional<ArtTable> parse(const std::string& text, std::string* error);
    static std::optional<ArtTable> load(const std::string& path, std::string* error);

    const std::vector<ArtRow>& rows() const { return rows_; }
    const std::vector<ArtNameSource>& nameSources() const { return nameSources_; }
    const std::string& iconFont() const { return iconFont_; }
    const std::string& textFont() const { return textFont_; }
    // The row of that name in that bundle; null when none.
    const ArtRow* find(const std::string& bundle, const std::string& name) const;

    // The files a row is drawn to, relative to the generated resources
    // folder, one per scale: "OrvynFrameworks.bundle/tab_icon_info@2x.png".
    static std::vector<std::string> outputFiles(const ArtRow& row);

private:
    std::vector<ArtRow> rows_;
    std::vector<ArtNameSource> nameSources_;
    std::string iconFont_ = "FontAwesome";
    std::string textFont_ = "WenQuanYi Micro Hei";
};

}  // namespace art
