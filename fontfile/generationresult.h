#pragma once

#include "base/outofmemory.h"
#include "fontfile/generationrefusal.h"
#include "render/facereport.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVector>
#include <atomic>
#include <functional>
#include <utility>

// Called on the generating thread with the glyphs rendered so far and the glyphs to render.
using ProgressCallback = std::function<void(int done, int total)>;

// How a caller follows and stops a generation.
struct GenerationControl {
    ProgressCallback progress;
    // Set from any thread to stop; the generation then ends as Cancelled.
    const std::atomic<bool> *cancel = nullptr;
    // The threads to render on: 1 draws every glyph one after another; 0, the default, as
    // many as renderThreadCount gives. Any number gives the same file.
    int threads = 0;

    bool cancelled() const { return cancel && cancel->load(std::memory_order_relaxed); }
};

// What became of one bitmap of the file, in file order.
struct GlyphReport {
    int code = 0;
    int unit = 0;
    int advance = 0;
    // The family of the face that drew it (see GlyphDiagnostics): empty when no installed
    // face has the character.
    QString face;
    QString faceStyle;
    QByteArray faceFile;     // empty when no file fontconfig knows holds the face
    bool blank = false;      // no ink, for a character that is not invisible by design
    bool clipped = false;    // ink that the cell cut off
    bool isCharacter = true; // see PlannedGlyph
};

enum class GenerationStatus {
    Generated,
    Refused,      // see refusal; nothing was rendered
    Cancelled,    // nothing is kept
    WriteFailed,  // see errorText
    OutOfMemory,  // nothing is kept
    RenderFailed, // a glyph was not what the plan holds (see errorText); nothing is kept
};

struct [[nodiscard]] GenerationResult {
    GenerationStatus status = GenerationStatus::Generated;
    GenerationRefusal refusal = GenerationRefusal::None;
    // The system's reason when a write failed; what went wrong in a render; "out of memory".
    QString errorText;

    QByteArray bytes; // the whole file, when it was generated into memory
    int glyphCount = 0;
    int dataLength = 0; // file length - 8
    int checksum = 0;
    QVector<GlyphReport> glyphs;
    // The family the font resolved to: what a family that is not installed, such as the
    // default one on Linux, is drawn with.
    QString chosenFace;
    // The faces the glyphs were drawn with, the chosen one first, and whether the direct path
    // drew each.
    QVector<FaceReport> faces;
    // A custom set's characters that the file leaves out, and those it keeps at a GBK code
    // outside GB 2312 (see CustomSet).
    QList<int> leftOut;
    QList<int> outsideGb2312;

    bool ok() const { return status == GenerationStatus::Generated; }
};

// The result of a generation that ran out of memory (see base/outofmemory.h): errorText is
// the reason the command line prints.
inline GenerationResult outOfMemoryGeneration() {
    GenerationResult result;
    result.status = GenerationStatus::OutOfMemory;
    result.errorText = outOfMemory().reason;
    return result;
}

// What the generation work returns, or outOfMemoryGeneration() when it runs out of memory.
template <typename Work> GenerationResult generationUnlessOutOfMemory(Work &&work) {
    Result<GenerationResult> result = unlessOutOfMemory(std::forward<Work>(work));
    return result ? std::move(result).value() : outOfMemoryGeneration();
}

// The result of a generation refused before anything was rendered or written.
inline GenerationResult refusedGeneration(GenerationRefusal refusal) {
    GenerationResult result;
    result.status = GenerationStatus::Refused;
    result.refusal = refusal;
    return result;
}
