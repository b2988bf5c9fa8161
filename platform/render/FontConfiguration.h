#pragma once
// The font configuration the renderer draws with, set up once per process
// before pango first asks for a font. It holds the system's font folders and
// caches and the system's rules, less the rule files that cannot change a font
// the renderer draws with (the renderer names one family, asks for no fixed
// spacing and draws without hinting): metric aliases of Latin families, the
// lists of other non-Latin and Persian families, the generic families given to
// requests naming other families, other names of the DejaVu families, hinting
// of DejaVu and Vera at small sizes, fixed spacing and one family's own fix.
// Which fonts are picked, in which order they fall back and how they are drawn
// stay the system's (a test compares every font of the fallback lists of the
// renderer's requests with the system's own configuration), while reading the
// configuration and applying it to each request cost a fraction of the whole.
// When the environment names a configuration of its own
// (FONTCONFIG_FILE, FONTCONFIG_PATH), or the system keeps its rules
// elsewhere, fontconfig's default loading is left alone.
class FontConfiguration {
public:
    static void install();
};
