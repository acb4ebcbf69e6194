#pragma once

struct GenerationRequest;

// Why a generation is refused before anything is rendered. The window and the command line
// each word these their own way.
enum class GenerationRefusal {
    None,
    CustomSetInAscii,    // a custom set needs an encoding that places characters by code
    CellTooLarge,        // a cell side does not fit its header byte
    OffsetsBeyondFormat, // the bitmaps would need offsets beyond 28 bits
};

GenerationRefusal checkGeneration(const GenerationRequest &request);
