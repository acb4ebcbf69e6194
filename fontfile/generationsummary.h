#pragma once

#include "fontfile/generationresult.h"
#include "format/hexcode.h"

#include <QString>
#include <QVector>

struct FaceCount {
    QString family;
    int glyphs = 0;
};

// What a generation's glyphs came to, as counts with a few example codes, for the window and
// the command line to word. Every bitmap of the file counts once in written and in one of
// fromChosenFace, fromFallbackFaces, missing and noCharacter; blank and clipped cut across.
struct GenerationSummary {
    int written = 0;
    QString chosenFace;
    int fromChosenFace = 0;
    int fromFallbackFaces = 0;
    QVector<FaceCount> topFallbackFaces; // those that drew the most, most first
    int fromOtherFallbackFaces = 0;      // the rest
    int missing = 0;     // no installed face has the character: a missing-glyph box was drawn
    int noCharacter = 0; // code-space units that stand for no character: not checked
    int blank = 0;
    int clipped = 0;
    int unindexed = 0; // bitmaps the index does not point at (see GlyphReport::indexed)

    // The first codes of each kind of fault, in file order.
    QVector<int> fallbackExamples;
    QVector<int> missingExamples;
    QVector<int> blankExamples;
    QVector<int> clippedExamples;

    // Glyphs from a fallback face, missing, blank or clipped: what a strict run refuses.
    bool hasFaults() const { return fromFallbackFaces + missing + blank + clipped > 0; }
};

constexpr int kSummaryTopFaces = 3;
constexpr int kSummaryExamples = 3;

// The summary of a generated result.
GenerationSummary summarizeGeneration(const GenerationResult &result);

// Example codes as a list, "0x005F, 0xA1BC, ..." (the dots when there are more than these).
QString exampleCodes(const QVector<int> &codes, int total);
