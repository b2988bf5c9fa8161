#pragma once
// Draws one row of the picture table with cairo and pango: icons from the
// icon font, backdrops as gradients with the app's name.
#include <string>

#include "art/ArtTable.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace art {

class ArtPainter {
public:
    // `iconFont` and `textFont` are fontconfig family names.
    ArtPainter(std::string iconFont, std::string textFont);

    // An ARGB32 surface of the row at `scale` pixels per point; null and
    // `error` set when it cannot be drawn (a glyph the icon font lacks).
    // The caller destroys the surface.
    // `frame` picks the frame of an animated badge.
    cairo_surface_t* paint(const ArtRow& row, int scale, std::string* error, int frame = 0) const;
    // paint() written as a PNG file (through a temporary file, so a failed
    // run never leaves half a picture).
    bool paintToFile(const ArtRow& row, int scale, const std::string& path, std::string* error) const;

    // Every frame of an animated badge at its scale, written as a GIF.
    bool paintAnimationToFile(const ArtRow& row, const std::string& path, std::string* error) const;

private:
    bool paintBadge(cairo_t* cr, const ArtRow& row, int frame, std::string* error) const;
    bool paintIcon(cairo_t* cr, const ArtRow& row, std::string* error) const;
    bool paintBackdrop(cairo_t* cr, const ArtRow& row, std::string* error) const;

    std::string iconFont_;
    std::string textFont_;
};

}  // namespace art
