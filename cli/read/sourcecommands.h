#pragma once

#include "cli/command/command.h"

// The commands that turn a font file and the strings drawn with it into C source, for
// firmware that links its font into flash; they need the format library alone.

// `export`: the font file as a C array (NAME.c) and its header (NAME.h).
Command exportCommand();

// `encode`: a text as one C string literal in the font file's own encoding.
Command encodeCommand();

// export --c of the font file at fontPath into sourcePath (NAME.c) and the header beside it,
// with the array called name: the exit status, the reason on err.
int exportCSource(const QString &fontPath, const QString &sourcePath, const QString &name,
                  CommandStreams &streams);
