#pragma once

#include "render/rendersettings.h"

#include <QVector>

// Where a unit's ink lies, roughly: its outline's box without hinting, as a fraction of the
// font's size, and the baseline it is laid out on. Cheap to find for a whole repertoire (no
// glyph is drawn or hinted), and good to a pixel or so at any size: what a search for the size
// that fits a cell predicts from, before drawing proves it.
struct OutlineExtent {
    // False when layout draws the unit with more than one glyph, or its face is not one
    // FreeType can open: nothing is predicted, the unit must be drawn.
    bool known = false;
    bool empty = false; // an outline without points: no ink at any size
    // In ems of the font's pixel size: above and below the baseline (up is positive), and
    // from the pen's origin.
    double top = 0;
    double bottom = 0;
    double left = 0;
    double right = 0;
    // The baseline's distance below the cell's top, in ems.
    double baseline = 0;
};

// The extents of the units laid out as settings lay them out (fallback faces included).
QVector<OutlineExtent> outlineExtents(const RenderSettings &settings, const QVector<int> &units);
