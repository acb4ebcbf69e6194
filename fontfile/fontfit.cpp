#include "fontfile/fontfit.h"

#include "fontfile/generationplan.h"
#include "fontfile/inkplacement.h"
#include "format/customset.h"
#include "render/glyphbitmap.h"
#include "render/outlineextent.h"
#include "text/characterkinds.h"

#include <QHash>
#include <QSet>
#include <QtMath>
#include <algorithm>
#include <climits>
#include <optional>

namespace {

constexpr double kPointsPerInch = 72;
// Sizes are counted in steps: step 1 is kSmallestFitSize.
constexpr int kSmallestStep = 1;
const int kLargestStep = qRound(kLargestFitSize / kFitStep);
// The size the outlines are laid out at, and the one predicted when no outline predicts
// anything: fixed, so that a fit does not depend on the size it starts from.
constexpr double kLayoutPointSize = 48;
constexpr double kFallbackPointSize = 12;
// How many units are drawn for each edge the cell may clip (top, bottom, right) besides the
// units no outline predicts: those whose outlines reach farthest there.
constexpr int kDrawnPerEdge = 64;

double pointsOf(int step) {
    return step * kFitStep;
}

int stepOf(double points) {
    return qBound(kSmallestStep, qRound(points / kFitStep), kLargestStep);
}

double pixelsOf(const RenderSettings &render, int step) {
    return pointsOf(step) * render.dotsPerInch / kPointsPerInch;
}

// An outline's box at a pixel size, in the cell at shift 0: top and bottom edges, and the
// right edge once the ink has been moved to column 0.
struct PredictedBox {
    double top;
    double bottom;
    double right;
};

PredictedBox predictedBox(const OutlineExtent &extent, double pixels) {
    const double baseline = extent.baseline * pixels;
    const double left = qMax(0.0, std::floor(extent.left * pixels));
    return {baseline - extent.top * pixels, baseline - extent.bottom * pixels,
            extent.right * pixels - left};
}

bool predicts(const OutlineExtent &extent) {
    return extent.known && !extent.empty;
}

// Whether the outlines, at the step's size, fit the cell at some shift: their rows (edges
// widened to whole pixels) span at most the cell's height, and none is wider than the cell.
bool predictedToFit(const QVector<OutlineExtent> &extents, const RenderSettings &render, int step) {
    const double pixels = pixelsOf(render, step);
    int top = INT_MAX;
    int bottom = INT_MIN;
    for (const OutlineExtent &extent : extents) {
        if (!predicts(extent))
            continue;
        const PredictedBox box = predictedBox(extent, pixels);
        if (qCeil(box.right) > render.glyphWidth)
            return false;
        top = qMin(top, qFloor(box.top));
        bottom = qMax(bottom, qCeil(box.bottom) - 1);
    }
    return bottom < top || bottom - top < render.glyphHeight;
}

// The largest step the outlines predict to fit, by bisection (a larger size never fits
// better by the outlines alone).
int predictedStep(const QVector<OutlineExtent> &extents, const RenderSettings &render) {
    if (std::none_of(extents.cbegin(), extents.cend(), predicts))
        return stepOf(kFallbackPointSize);
    if (!predictedToFit(extents, render, kSmallestStep))
        return kSmallestStep;
    int fits = kSmallestStep;
    int fails = kLargestStep + 1;
    while (fails - fits > 1) {
        const int middle = (fits + fails) / 2;
        (predictedToFit(extents, render, middle) ? fits : fails) = middle;
    }
    return fits;
}

// The units to draw first: those no outline predicts, and for each edge the ones whose
// outlines reach farthest past it at the step's size.
QVector<int> unitsLikeliestToClip(const QVector<int> &units, const QVector<OutlineExtent> &extents,
                                  const RenderSettings &render, int step) {
    const double pixels = pixelsOf(render, step);
    QVector<int> predicted;
    QVector<PredictedBox> boxes(units.size());
    QSet<int> chosen;
    for (int i = 0; i < units.size(); ++i) {
        if (predicts(extents.at(i))) {
            predicted.append(i);
            boxes[i] = predictedBox(extents.at(i), pixels);
        } else if (!extents.at(i).known) {
            chosen.insert(units.at(i));
        }
    }
    const auto farthest = [&](auto before) {
        const int count = qMin(kDrawnPerEdge, predicted.size());
        std::partial_sort(predicted.begin(), predicted.begin() + count, predicted.end(),
                          [&](int a, int b) { return before(boxes.at(a), boxes.at(b)); });
        for (int i = 0; i < count; ++i)
            chosen.insert(units.at(predicted.at(i)));
    };
    farthest([](const PredictedBox &a, const PredictedBox &b) { return a.top < b.top; });
    farthest([](const PredictedBox &a, const PredictedBox &b) { return a.bottom > b.bottom; });
    farthest([](const PredictedBox &a, const PredictedBox &b) { return a.right > b.right; });
    QVector<int> drawn;
    for (int unit : units) {
        if (chosen.contains(unit))
            drawn.append(unit);
    }
    return drawn;
}

// The shifts at which the cell holds the ink of every unit measured.
struct ShiftRange {
    bool fits = true;
    int lowest = INT_MIN;
    int highest = INT_MAX;

    int nearestToZero() const { return qBound(lowest, 0, highest); }
};

// The drawn units, measured exactly at the sizes the search asks for; each unit is drawn at
// most once per size.
class DrawnUnits {
public:
    DrawnUnits(const RenderSettings &render, const GenerationControl &control)
        : m_render(render), m_control(control) {}

    // Adds units to those drawn; false when all of them were drawn already.
    bool add(const QVector<int> &units) {
        bool added = false;
        for (int unit : units) {
            if (!m_units.contains(unit)) {
                m_units.append(unit);
                added = true;
            }
        }
        return added;
    }

    // Gives up a step whose drawing and the check disagree about.
    void refuse(int step) { m_refused.insert(step); }

    ShiftRange rangeAt(int step) {
        ShiftRange range;
        range.fits = !m_refused.contains(step);
        QHash<int, InkPlacement> &measured = m_measured[step];
        measureMissing(step, measured);
        for (int unit : m_units) {
            const InkPlacement &placement = measured.value(unit);
            if (placement.blank)
                continue;
            range.fits = range.fits && !placement.fitsNowhere;
            range.lowest = qMax(range.lowest, placement.bottom - (m_render.glyphHeight - 1));
            range.highest = qMin(range.highest, placement.top);
        }
        range.fits = range.fits && range.lowest <= range.highest;
        return range;
    }

    bool fitsAt(int step) { return rangeAt(step).fits; }

private:
    void measureMissing(int step, QHash<int, InkPlacement> &measured) {
        QVector<int> missing;
        for (int unit : m_units) {
            if (!measured.contains(unit))
                missing.append(unit);
        }
        if (missing.isEmpty())
            return;
        RenderSettings sized = m_render;
        sized.fontPointSize = pointsOf(step);
        sized.shiftUp = 0;
        const QVector<InkPlacement> placements = measureInk(sized, missing, m_control);
        for (int i = 0; i < missing.size(); ++i)
            measured.insert(missing.at(i), placements.at(i));
    }

    RenderSettings m_render;
    const GenerationControl &m_control;
    QVector<int> m_units;
    QHash<int, QHash<int, InkPlacement>> m_measured;
    QSet<int> m_refused;
};

// The largest step at which the drawn units fit while the next one up does not, searched from
// `start` outwards in growing strides and then by bisection; 0 when none from the smallest up
// fits. Only when sizes fit unevenly (hinting) is another such step than the nearest found.
int largestFittingStep(DrawnUnits &drawn, int start) {
    int fits = 0;
    int fails = 0;
    if (drawn.fitsAt(start)) {
        fits = start;
        fails = kLargestStep + 1;
        for (int stride = 1; fits < kLargestStep; stride *= 2) {
            const int next = qMin(fits + stride, kLargestStep);
            if (!drawn.fitsAt(next)) {
                fails = next;
                break;
            }
            fits = next;
        }
    } else {
        fails = start;
        for (int stride = 1; fits == 0 && fails > kSmallestStep; stride *= 2) {
            const int next = qMax(fails - stride, kSmallestStep);
            (drawn.fitsAt(next) ? fits : fails) = next;
        }
        if (fits == 0)
            return 0;
    }
    while (fails - fits > 1) {
        const int middle = (fits + fails) / 2;
        (drawn.fitsAt(middle) ? fits : fails) = middle;
    }
    return fits;
}

} // namespace

FitOutcome fitToCell(const RenderSettings &render, const QVector<int> &units, const FitCheck &check,
                     const GenerationControl &control) {
    if (units.isEmpty())
        return {FitStatus::NothingToFit, {}};
    RenderSettings laidOut = render;
    laidOut.shiftUp = 0;
    laidOut.fontPointSize = kLayoutPointSize;
    const QVector<OutlineExtent> extents = outlineExtents(laidOut, units);
    int start = predictedStep(extents, render);
    DrawnUnits drawn(render, control);
    drawn.add(unitsLikeliestToClip(units, extents, render, start));
    for (;;) {
        const int step = largestFittingStep(drawn, start);
        if (control.cancelled())
            return {FitStatus::Cancelled, {}};
        if (step == 0)
            return {FitStatus::NoSizeFits, {}};
        RenderSettings fitted = render;
        fitted.fontPointSize = pointsOf(step);
        fitted.shiftUp = drawn.rangeAt(step).nearestToZero();
        const QVector<int> clipped = check(fitted);
        if (control.cancelled())
            return {FitStatus::Cancelled, {}};
        if (clipped.isEmpty())
            return {FitStatus::Fitted, {fitted.fontPointSize, fitted.shiftUp}};
        if (!drawn.add(clipped))
            drawn.refuse(step);
        start = step;
    }
}

FitOutcome fitToCell(const RenderSettings &render, const QVector<int> &units,
                     const GenerationControl &control) {
    return fitToCell(
        render, units,
        [&](const RenderSettings &fitted) { return clippedUnits(fitted, units, control); },
        control);
}

QVector<int> unitsToFit(const GenerationRequest &request) {
    QVector<int> units;
    QSet<int> seen;
    for (const PlannedGlyph &glyph : planGeneration(request).glyphs) {
        if (glyph.isCharacter && !isInvisibleByDesign(glyph.unit) && !seen.contains(glyph.unit)) {
            seen.insert(glyph.unit);
            units.append(glyph.unit);
        }
    }
    return units;
}

QVector<int> unitsToFit(const QString &text) {
    QVector<int> units;
    for (int character : makeCustomSet(UnicodeEncoding, text, kHighestRenderableCode).chars) {
        if (!isInvisibleByDesign(character))
            units.append(character);
    }
    return units;
}
