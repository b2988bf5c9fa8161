#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <string>
#include <utility>

#include "render/FontConfiguration.h"
#include "render/RenderContext.h"

namespace {

// Every font in the order fontconfig falls back to them for `pattern`, each
// with how it would be drawn.
std::string fontFallbackOrder(FcConfig* config, const char* pattern) {
    FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    FcConfigSubstitute(config, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultMatch;
    FcFontSet* fonts = FcFontSort(config, wanted, FcTrue, nullptr, &result);
    std::string order;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcPattern* drawn = FcFontRenderPrepare(config, wanted, fonts->fonts[i]);
        FcChar8* line = FcPatternFormat(
            drawn, reinterpret_cast<const FcChar8*>("%{file}:%{index} embolden=%{embolden} hinting=%{hinting} "
                                                    "hintstyle=%{hintstyle} antialias=%{antialias} "
                                                    "autohint=%{autohint} matrix=%{matrix}\n"));
        order += reinterpret_cast<const char*>(line);
        FcStrFree(line);
        FcPatternDestroy(drawn);
    }
    if (fonts) FcFontSetDestroy(fonts);
    FcPatternDestroy(wanted);
    return order;
}

TEST(FontConfigurationTest, FontsArePickedAndDrawnAsUnderTheSystemConfiguration) {
    FontConfiguration::install();
    FcConfig* installed = FcConfigReference(nullptr);
    FcConfig* system = FcInitLoadConfigAndFonts();
    ASSERT_TRUE(installed);
    ASSERT_TRUE(system);
    const std::string family = RenderContext::kFontFamily;
    // The pattern's additions to the family, and the file picked first.
    const std::pair<std::string, std::string> cases[] = {
        {"", "wqy-microhei"},          {":bold", "wqy-microhei"},   {":lang=zh-cn", "wqy-microhei"},
        {":bold:lang=zh-cn", "wqy-microhei"}, {":lang=en", "wqy-microhei"}, {":slant=italic", "wqy-microhei"},
        {":lang=und-zsye", "NotoColorEmoji"},  // emoji
    };
    for (const auto& [style, first] : cases) {
        SCOPED_TRACE(family + style);
        const std::string picked = fontFallbackOrder(installed, (family + style).c_str());
        EXPECT_EQ(picked, fontFallbackOrder(system, (family + style).c_str()));
        EXPECT_NE(picked.substr(0, picked.find('\n')).find(first), std::string::npos) << picked;
    }
    FcConfigDestroy(system);
    FcConfigDestroy(installed);
}

}  // namespace
