#pragma once

#include "fontfile/generationresult.h"
#include "format/hexcode.h"

#include <QString>
#include <QVector>

struct FaceCount {
    QString family;
    int glyphs = 0;
};

// A face that drew glyphs of the file, by what it is: two faces of one family name, from two
// files, are two faces.
struct DrawingFace {
    QString family;
    QString style;
    QByteArray file;   // empty when no file fontconfig knows holds it
    QByteArray sha256; // of the file, in hex
    bool chosen = false;
    int glyphs = 0; // codes that stand for no character included
};

// What a generation's glyphs came to, as counts with a few example codes, for the window and
// the command line to word. Every bitmap of the file counts once in written and in one of
// fromChosenFace, fromFallbackFaces, missing and noCharacter, but that a code that stands for
// no character drawn by a fallback face counts in fromFallbackFaces as well (see
// noCharacterFromFallbackFaces); blank and clipped cut across.
struct GenerationSummary {
    int written = 0;
    QString chosenFace;
    int fromChosenFace = 0;
    int fromFallbackFaces = 0;
    QVector<FaceCount> topFallbackFaces; // those that drew the most, most first
    int fromOtherFallbackFaces = 0;      // the rest
    int missing = 0;     // no installed face has the character: a missing-glyph box was drawn
    int noCharacter = 0; // code-space units that stand for no character: not checked
    // Of those, the ones a fallback face drew: they make the file depend on that face.
    int noCharacterFromFallbackFaces = 0;
    // Every face that drew glyphs: the chosen one first, then by glyphs drawn.
    QVector<DrawingFace> faces;
    int blank = 0;
    int clipped = 0;
    // A custom set's characters that the file leaves out, and those kept at a GBK code
    // outside GB 2312: no bitmap counts them.
    QList<int> leftOut;
    QList<int> outsideGb2312;

    // The first codes of each kind of fault, in file order.
    QVector<int> fallbackExamples;
    QVector<int> missingExamples;
    QVector<int> blankExamples;
    QVector<int> clippedExamples;

    // Glyphs from a fallback face, missing, blank or clipped, and characters left out or kept
    // outside GB 2312: what a strict run refuses.
    bool hasFaults() const {
        return fromFallbackFaces + missing + blank + clipped + leftOut.size() +
                   outsideGb2312.size() >
               0;
    }
};

constexpr int kSummaryTopFaces = 3;
constexpr int kSummaryExamples = 3;

// The summary of a generated result.
GenerationSummary summarizeGeneration(const GenerationResult &result);

// Example codes as a list, "0x005F, 0xA1BC, ..." (the dots when there are more than these).
QString exampleCodes(const QVector<int> &codes, int total);

constexpr int kNamedCharacters = 10;

// The first `count` characters, each as its code point and itself: "U+D55C 한, U+AE00 글".
// One that does not print (a control, a space, a lone surrogate) is its code alone. The
// caller says how many more there are.
QString namedCharacters(const QList<int> &characters, int count = kNamedCharacters);
