#pragma once

#include "base/result.h"
#include "fontfile/fontfit.h"
#include "fontfile/generationrequest.h"
#include "fontfile/generationresult.h"

#include <QIODevice>
#include <QString>
#include <QTextStream>
#include <optional>

// Streams the file of request into output (from its start), following SIGINT and SIGTERM,
// with a progress line on err when asked, on threads render threads (0: one a core).
GenerationResult generateInto(const GenerationRequest &request, QIODevice &output, QTextStream &err,
                              bool showProgress, int threads);

// A file made at the size and shift that fit its cell (--fit, --fit-to), and what the fit
// found. With no text, the units to fit are those the file's report checks, and each
// generation the search tries is the check of its size and shift: the last one, which fits,
// is the file, so a fit costs little more than one generation. With a text (--fit-to) only
// its characters are fitted, by drawing them alone, and the file is generated once, after.
// The result is a generation's only when the fit succeeded or a generation failed.
struct FittedGeneration {
    FitOutcome fit;
    GenerationResult result;
};
FittedGeneration fitAndGenerate(const GenerationRequest &request,
                                const std::optional<QString> &fitTo, QIODevice &output,
                                QTextStream &err, bool showProgress, int threads);

// Fails, with the command line's error line, when a fit found nothing; a fit that fitted or
// was cancelled passes.
Result<void> checkFitted(const FitOutcome &fit, const RenderSettings &render, bool toText);

// The options that reproduce a fitted file: "--size 11.75 --shift-up 1".
QString fitOptions(const FitSettings &fit);
