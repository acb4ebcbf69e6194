#pragma once

#include "fontfile/generationresult.h"
#include "render/rendersettings.h"

#include <QVector>

// Where a unit's ink lies in the cell, drawn exactly as a generation draws it: the rows it
// spans with the text's top at the cell's top (shift 0), or that no shift keeps it whole.
struct InkPlacement {
    bool blank = false;       // no ink: it fits at any shift
    bool fitsNowhere = false; // ink right of the cell, or more than two ems above or below it
    int top = 0;
    int bottom = -1;

    // Whether the cell, its text moved up by shiftUp, holds the ink whole.
    bool fitsAt(int shiftUp, int cellHeight) const {
        return blank || (!fitsNowhere && top - shiftUp >= 0 && bottom - shiftUp < cellHeight);
    }
};

// Draws the units at the settings' font, size and cell width on the render threads, in a
// cell that reaches two ems and more above and below the settings' cell, so that no ink a
// shift could bring into the cell is cut off. A whole-pixel shift moves a drawing without
// changing it, and a drawing whose ink the cell holds at some shift starts from the same
// first column as this one, so what these drawings find is what a generation at that shift
// draws and reports. Follows the control's cancel flag (the placements are then incomplete).
QVector<InkPlacement> measureInk(const RenderSettings &settings, const QVector<int> &units,
                                 const GenerationControl &control = {});

// The units of the list that a generation with these settings reports as clipped, drawn on
// the render threads with the control's progress and cancel flag.
QVector<int> clippedUnits(const RenderSettings &settings, const QVector<int> &units,
                          const GenerationControl &control = {});
