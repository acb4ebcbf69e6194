/*
 * Generates font files into an open device, either once or as part of a search for a point size
 * and upward shift that keep characters whole in the cell. Both ways end in generateInto, which
 * rewinds the device first; a search without a text calls it for each size and shift it tries.
 * Searches and generations watch the same interrupt flag. The caller looks at the fit's status
 * before the generation's result, since a fit to a text that finds nothing leaves that result
 * untouched.
 */
#include "cli/generate/generatefit.h"

#include "cli/command/console.h"
#include "cli/command/interrupts.h"
#include "fontfile/generation.h"
#include "text/characterkinds.h"

namespace {

GenerationControl interruptControl() {
    GenerationControl control;
    // The address of the flag is kept, not its value, so an interrupt that arrives during the run
    // is seen.
    control.cancel = &interruptRequested();
    return control;
}

GenerationRequest withFit(GenerationRequest request, const RenderSettings &fitted) {
    request.render = fitted;
    return request;
}

// The glyphs a fit keeps whole that the generation found clipped.
QVector<int> clippedToFit(const GenerationResult &result) {
    QVector<int> clipped;
    for (const GlyphReport &glyph : result.glyphs) {
        // Clipping matters here only for visible characters; a clipped code that stands for no
        // character must not rule out a size.
        if (glyph.clipped && glyph.isCharacter && !isInvisibleByDesign(glyph.unit))
            clipped.append(glyph.unit);
    }
    return clipped;
}

} // namespace

GenerationResult generateInto(const GenerationRequest &request, QIODevice &output, QTextStream &err,
                              bool showProgress, int threads) {
    GenerationControl control = interruptControl();
    control.threads = threads;
    std::optional<ProgressLine> line;
    if (showProgress) {
        line.emplace(err);
        // The callback refers to the local line, so the control must not be used after this
        // function returns.
        control.progress = [&line](int done, int total) { line->update(done, total); };
    }
    // A search writes one attempt after another to the same device; without the rewind each would
    // land behind the last.
    output.seek(0);
    GenerationResult result = generateFont(request, output, control);
    if (line)
        line->finish();
    return result;
}

FittedGeneration fitAndGenerate(const GenerationRequest &request,
                                const std::optional<QString> &fitTo, QIODevice &output,
                                QTextStream &err, bool showProgress, int threads) {
    const GenerationControl control = interruptControl();
    FittedGeneration fitted;
    if (fitTo) {
        fitted.fit = fitToCell(request.render, unitsToFit(*fitTo), control);
        // With any other status nothing is generated, and the fit's status alone tells the caller
        // why.
        if (fitted.fit.status == FitStatus::Fitted) {
            RenderSettings render = request.render;
            render.fontPointSize = fitted.fit.fit.pointSize;
            render.shiftUp = fitted.fit.fit.shiftUp;
            fitted.result =
                generateInto(withFit(request, render), output, err, showProgress, threads);
        }
        return fitted;
    }
    // A generation that fails ends the search: nothing it could find would be written.
    const auto generateAndCheck = [&](const RenderSettings &render) {
        // Each attempt replaces the result of the one before, so after the search it belongs to
        // the last size tried.
        fitted.result = generateInto(withFit(request, render), output, err, showProgress, threads);
        // An empty list means nothing was clipped, so a failed generation looks like a fit to the
        // search. Its failure stays in the result's status, which must still be checked.
        return fitted.result.ok() ? clippedToFit(fitted.result) : QVector<int>();
    };
    fitted.fit = fitToCell(request.render, unitsToFit(request), generateAndCheck, control);
    return fitted;
}

Result<void> checkFitted(const FitOutcome &fit, const RenderSettings &render, bool toText) {
    const QString option = toText ? QStringLiteral("--fit-to") : QStringLiteral("--fit");
    switch (fit.status) {
    case FitStatus::NothingToFit:
        return Failure(QStringLiteral("%1: no character to fit (only whitespace, controls or codes "
                                      "that stand for no character)")
                           .arg(option));
    case FitStatus::NoSizeFits:
        return Failure(QStringLiteral("%1: no size from %2 to %3 points keeps every character "
                                      "whole in a %4x%5 cell")
                           .arg(option)
                           .arg(kSmallestFitSize)
                           .arg(kLargestFitSize)
                           .arg(render.glyphWidth)
                           .arg(render.glyphHeight));
    // A cancelled fit is no error here; the caller reports it as a cancelled run.
    case FitStatus::Fitted:
    case FitStatus::Cancelled:
        break;
    }
    return {};
}

QString fitOptions(const FitSettings &fit) {
    return QStringLiteral("--size %1 --shift-up %2").arg(fit.pointSize).arg(fit.shiftUp);
}
