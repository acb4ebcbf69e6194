#pragma once

struct GenerationRequest;

// Why a generation is refused before anything is rendered. The window shows each refusal's
// notice (notices.h); the command line words it its own way and quotes that notice.
enum class GenerationRefusal {
    None,
    CustomSetInAscii, // a custom set needs an encoding that places characters by code
    CellTooLarge,     // a cell side does not fit its header byte
    // The bitmaps would need offsets beyond 28 bits (the writer also refuses so a plan whose
    // length or glyph count its fields cannot hold).
    OffsetsBeyondFormat,
};

GenerationRefusal checkGeneration(const GenerationRequest &request);
