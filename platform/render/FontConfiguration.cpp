#include "render/FontConfiguration.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "foundation/StringUtil.h"

namespace {

constexpr const char* kSystemFontRules = "/etc/fonts/conf.d";

// Rules that cannot change a font the renderer draws with: it names one
// family, asks for no spacing and draws without hinting.
bool isFontRuleForOtherFamilies(const std::string& fileName) {
    static const char* const kOtherFamilies[] = {
        // Metric aliases of Latin families; the lists of other non-Latin and
        // of Persian families.
        "30-metric-aliases.conf", "40-nonlatin.conf", "65-nonlatin.conf", "65-fonts-persian.conf",
        // Generic families given to requests that name a family of theirs
        // (they run before the renderer's family gets its generic one).
        "45-generic.conf", "45-latin.conf",
        // Monospace for requests of fixed spacing; one family's own fix.
        "48-spacing.conf", "80-delicious.conf"};
    static const char* const kOtherFamilyPrefixes[] = {
        // Hinting off at small sizes for DejaVu and Vera.
        "20-unhint-small-",
        // Other names of the DejaVu families.
        "57-dejavu-", "58-dejavu-"};
    return std::any_of(std::begin(kOtherFamilies), std::end(kOtherFamilies),
                       [&](const char* name) { return fileName == name; }) ||
           std::any_of(std::begin(kOtherFamilyPrefixes), std::end(kOtherFamilyPrefixes),
                       [&](const char* prefix) { return fileName.rfind(prefix, 0) == 0; });
}

// The system's main configuration file's folders and caches, then its rules.
std::string fontConfigurationText() {
    std::error_code ec;
    std::vector<std::string> rules;
    for (const auto& entry : std::filesystem::directory_iterator(kSystemFontRules, ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".conf" && !isFontRuleForOtherFamilies(name)) rules.push_back(entry.path().string());
    }
    if (ec || rules.empty()) return {};
    // The system reads them in the order of their names.
    std::sort(rules.begin(), rules.end());
    std::string xml =
        "<?xml version=\"1.0\"?>\n<fontconfig>\n"
        "<dir>/usr/share/fonts</dir>\n<dir>/usr/local/share/fonts</dir>\n<dir prefix=\"xdg\">fonts</dir>\n"
        "<dir>~/.fonts</dir>\n"
        "<selectfont><rejectfont><glob>*.dpkg-tmp</glob></rejectfont></selectfont>\n"
        "<selectfont><rejectfont><glob>*.dpkg-new</glob></rejectfont></selectfont>\n"
        "<cachedir>/var/cache/fontconfig</cachedir>\n<cachedir prefix=\"xdg\">fontconfig</cachedir>\n"
        "<cachedir>~/.fontconfig</cachedir>\n";
    // The main file's other spellings of generic families.
    for (const auto& [spelling, generic] : {std::pair{"mono", "monospace"}, {"sans serif", "sans-serif"},
                                            {"sans", "sans-serif"}, {"system ui", "system-ui"}}) {
        xml += std::string("<match target=\"pattern\"><test qual=\"any\" name=\"family\"><string>") + spelling +
               "</string></test><edit name=\"family\" mode=\"assign\" binding=\"same\"><string>" + generic +
               "</string></edit></match>\n";
    }
    for (const auto& rule : rules) xml += "<include ignore_missing=\"yes\">" + str::escapeHTML(rule) + "</include>\n";
    xml += "</fontconfig>\n";
    return xml;
}

void installFontConfigurationOnce() {
    if (std::getenv("FONTCONFIG_FILE") || std::getenv("FONTCONFIG_PATH")) return;
    const std::string xml = fontConfigurationText();
    if (xml.empty()) return;
    FcConfig* config = FcConfigCreate();
    if (!config) return;
    // Should any step fail, fontconfig loads the system's configuration as usual.
    if (FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(xml.c_str()), FcFalse) &&
        FcConfigBuildFonts(config)) {
        FcConfigSetCurrent(config);
    }
    // The current configuration holds a reference of its own.
    FcConfigDestroy(config);
}

}  // namespace

void FontConfiguration::install() {
    static std::once_flag once;
    std::call_once(once, installFontConfigurationOnce);
}
