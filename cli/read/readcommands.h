#pragma once

#include "cli/command/command.h"

// The commands that read a font file back; they need the format library alone.

// `inspect`: checks a font file and describes it: the header in words, the entries of each
// kind, and one line per problem.
Command inspectCommand();

// `dump`: one code's index entry and, for a glyph, its cell as the stored levels.
Command dumpCommand();

// `render`: draws a text from a font file exactly as a display would, into a PNG.
Command renderCommand();
