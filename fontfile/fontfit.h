#pragma once

#include "fontfile/generationrequest.h"
#include "fontfile/generationresult.h"
#include "render/rendersettings.h"

#include <QString>
#include <QVector>
#include <functional>

// Fitting a font to its cell: the largest point size, in steps of kFitStep, and the shift at
// which no unit of a list is clipped, found by drawing as the report checks.

constexpr double kFitStep = 0.25;
constexpr double kSmallestFitSize = kFitStep;
constexpr double kLargestFitSize = 255.75; // the point size box holds up to 255.99

struct FitSettings {
    double pointSize = 0;
    int shiftUp = 0;
};

enum class FitStatus {
    Fitted,
    NothingToFit, // no unit that could be clipped: whitespace, controls, no characters
    NoSizeFits,   // some unit is clipped at every size and shift
    Cancelled,
};

struct FitOutcome {
    FitStatus status = FitStatus::Fitted;
    FitSettings fit;
};

// Draws every unit of the fit with render's font, cell, size and shift as a generation draws
// them, and returns those clipped (empty: the settings fit). The command line's check is the
// generation of the file itself, so that a fit costs little more than one generation.
using FitCheck = std::function<QVector<int>(const RenderSettings &render)>;

// The largest size at which the units fit the cell of render (and the next step up does not),
// and the shift nearest 0 at which they do. The sizes are predicted from the units' outlines,
// then the units likeliest to clip are drawn at a few sizes near the prediction, then `check`
// draws them all at the size and shift found; a unit it finds clipped joins the drawn ones and
// the search goes on. Every answer is thus proven by drawing, and depends on render's font,
// cell and resolution and on the units, not on the size and shift render holds. Follows the
// control's cancel flag; its progress is check's to report.
FitOutcome fitToCell(const RenderSettings &render, const QVector<int> &units, const FitCheck &check,
                     const GenerationControl &control = {});

// fitToCell with the check that draws the units on the render threads.
FitOutcome fitToCell(const RenderSettings &render, const QVector<int> &units,
                     const GenerationControl &control = {});

// The units of a request's file that its report checks and a fit keeps whole: characters that
// are not blank by design (codes that stand for no character are left out), each once.
QVector<int> unitsToFit(const GenerationRequest &request);

// The units of a text to fit: its distinct characters that a file can hold and that are not
// blank by design.
QVector<int> unitsToFit(const QString &text);
