#pragma once

#include "cli/command/command.h"
#include "cli/options/generateoptions.h"
#include "fontfile/fontfit.h"
#include "fontfile/generationresult.h"

#include <optional>

// `generate`: writes a font file, byte for byte as the window's "Gerar Fonte" writes it.
Command generateCommand();

// What one generation of generate's options became: the exit status, and once it wrote the
// font, its result and the size and shift a fit chose.
struct GenerateOutcome {
    int status = 1;
    GenerationResult result;
    std::optional<FitSettings> fit;
};

// generate's run of options: the outputs refused before anything is read when one would
// replace an input, then the font made and written with its summary line on out, its
// warnings and errors on err. Needs a QGuiApplication.
GenerateOutcome generateFromOptions(const GenerateOptions &options, CommandStreams &streams);
