#pragma once

#include "fontfile/generationrefusal.h"

#include <QByteArray>
#include <QString>
#include <QVector>
#include <atomic>
#include <functional>

// Called on the generating thread with the glyphs rendered so far and the glyphs to render.
using ProgressCallback = std::function<void(int done, int total)>;

// How a caller follows and stops a generation.
struct GenerationControl {
    ProgressCallback progress;
    // Set from any thread to stop; the generation then ends as Cancelled.
    const std::atomic<bool> *cancel = nullptr;

    bool cancelled() const { return cancel && cancel->load(std::memory_order_relaxed); }
};

// What became of one bitmap of the file, in file order.
struct GlyphReport {
    int code = 0;
    int unit = 0;
    int advance = 0;
};

enum class GenerationStatus {
    Generated,
    Refused,     // see refusal; nothing was rendered
    Cancelled,   // nothing is kept
    WriteFailed, // see errorText
    OutOfMemory, // nothing is kept
};

struct GenerationResult {
    GenerationStatus status = GenerationStatus::Generated;
    GenerationRefusal refusal = GenerationRefusal::None;
    QString errorText; // the system's reason when a write failed

    QByteArray bytes; // the whole file, when it was generated into memory
    int glyphCount = 0;
    int dataLength = 0; // file length - 8
    int checksum = 0;
    QVector<GlyphReport> glyphs;

    bool ok() const { return status == GenerationStatus::Generated; }
};
