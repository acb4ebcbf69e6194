#pragma once

#include "cli/command.h"
#include "cli/generateoptions.h"

// `generate`: writes a font file, byte for byte as the window's "Gerar Fonte" writes it.
Command generateCommand();

// The values of generate's options into options, each checked against the bounds of the
// window's controls; the usage error for the first that is not (empty when all are).
QString readGenerateOptions(const CommandArguments &arguments, GenerateOptions &options);
