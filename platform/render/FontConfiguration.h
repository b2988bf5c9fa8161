#pragma once
// The font configuration the renderer draws with, set up once per process
// before pango first asks for a font. It holds the system's font folders and
// caches and the system's rules, less the rule files about families the
// renderer never asks for (metric aliases of Latin families, the lists of
// other non-Latin families, Persian families): which fonts are picked, in which
// order they fall back and how they are drawn stay the system's, while reading
// the configuration costs about a third. When the environment names a
// configuration of its own (FONTCONFIG_FILE, FONTCONFIG_PATH), or the system
// keeps its rules elsewhere, fontconfig's default loading is left alone.
class FontConfiguration {
public:
    static void install();
};
