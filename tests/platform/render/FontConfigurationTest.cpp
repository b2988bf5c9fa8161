#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <string>
#include <utility>

#include "render/FontConfiguration.h"
#include "render/RenderContext.h"

namespace {

// Every font in the order fontconfig falls back to them for `pattern` (all of
// them with `untrimmed`), each as it would be drawn, written with `format`.
std::string fontFallbackOrder(FcConfig* config, const std::string& pattern, const char* format, bool untrimmed = false) {
    FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    FcConfigSubstitute(config, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultMatch;
    FcFontSet* fonts = FcFontSort(config, wanted, untrimmed ? FcFalse : FcTrue, nullptr, &result);
    std::string order;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcPattern* drawn = FcFontRenderPrepare(config, wanted, fonts->fonts[i]);
        FcChar8* line = FcPatternFormat(drawn, reinterpret_cast<const FcChar8*>(format));
        order += reinterpret_cast<const char*>(line);
        FcStrFree(line);
        FcPatternDestroy(drawn);
    }
    if (fonts) FcFontSetDestroy(fonts);
    FcPatternDestroy(wanted);
    return order;
}

constexpr const char* kFontConfigurationTestDrawing =
    "%{file}:%{index} embolden=%{embolden} hinting=%{hinting} hintstyle=%{hintstyle} antialias=%{antialias} "
    "autohint=%{autohint} matrix=%{matrix}\n";

// Every font of the fallback list of a request as the renderer makes it (its
// family, a weight, a pixel size, a language or none, drawn without hinting,
// greyscale antialiasing), each as fontconfig prepares it for drawing: every
// property but the character set.
std::string preparedFallbackFonts(FcConfig* config, const char* weight, int pixelSize, const char* language) {
    std::string request = std::string(RenderContext::kFontFamily) + ":weight=" + weight +
                          ":pixelsize=" + std::to_string(pixelSize) + ":hinting=False:hintstyle=0:antialias=True:rgba=5";
    if (*language) request += std::string(":lang=") + language;
    return fontFallbackOrder(config, request, "%{-charset{%{=unparse}}}\n", true);
}

// The installed configuration beside the system's own, which reads every
// rule file.
class FontConfigurationTest : public testing::Test {
protected:
    void SetUp() override {
        FontConfiguration::install();
        installed = FcConfigReference(nullptr);
        system = FcInitLoadConfigAndFonts();
        ASSERT_TRUE(installed);
        ASSERT_TRUE(system);
        ASSERT_NE(installed, system);
    }
    void TearDown() override {
        if (system) FcConfigDestroy(system);
        if (installed) FcConfigDestroy(installed);
    }
    FcConfig* installed = nullptr;
    FcConfig* system = nullptr;
};

// The rule files left out (FontConfiguration.h) change nothing the renderer
// draws with on this system: for each request of the renderer's family,
// regular and bold, at every pixel size from 6 to 60, in the languages its
// texts are in (and none), the sorted fallback list holds the same fonts in
// the same order, each prepared for drawing with the same properties, as under
// the system's own configuration, which reads every file. It fails on a
// system where a left-out file would change a font.
TEST_F(FontConfigurationTest, LeftOutRulesChangeNoFontTheRendererAsksFor) {
    const char* const languages[] = {"zh-cn", "en", "ja", "und-zsye", ""};
    for (const char* weight : {"regular", "bold"}) {
        for (int pixelSize = 6; pixelSize <= 60; ++pixelSize) {
            for (const char* language : languages) {
                SCOPED_TRACE(testing::Message() << "weight " << weight << ", " << pixelSize << " px, language \""
                                                << language << '"');
                const std::string drawn = preparedFallbackFonts(installed, weight, pixelSize, language);
                ASSERT_NE(drawn.find(":file="), std::string::npos) << drawn;
                ASSERT_EQ(drawn, preparedFallbackFonts(system, weight, pixelSize, language)) << drawn.substr(0, 600);
            }
        }
    }
}

TEST_F(FontConfigurationTest, FontsArePickedAndDrawnAsUnderTheSystemConfiguration) {
    const std::string family = RenderContext::kFontFamily;
    // The pattern's additions to the family, and the file picked first.
    const std::pair<std::string, std::string> cases[] = {
        {"", "wqy-microhei"},          {":bold", "wqy-microhei"},   {":lang=zh-cn", "wqy-microhei"},
        {":bold:lang=zh-cn", "wqy-microhei"}, {":lang=en", "wqy-microhei"}, {":slant=italic", "wqy-microhei"},
        {":lang=und-zsye", "NotoColorEmoji"},  // emoji
    };
    for (const auto& [style, first] : cases) {
        SCOPED_TRACE(family + style);
        const std::string picked = fontFallbackOrder(installed, family + style, kFontConfigurationTestDrawing);
        EXPECT_EQ(picked, fontFallbackOrder(system, family + style, kFontConfigurationTestDrawing));
        EXPECT_NE(picked.substr(0, picked.find('\n')).find(first), std::string::npos) << picked;
    }
}

}  // namespace
