#pragma once

#include "base/result.h"

#include <QString>

// Whether a font file may replace the file at path without the user insisting (--force): it
// may unless the file holds something and does not start with the format's magic, so that it
// is not a font file of this tool (a system font, a document, a source file named by
// mistake); the failure says so. It may replace no file, an empty file, one of this tool's
// font files (damaged or not), or a name that is not a regular file (which the output itself
// refuses). A symbolic link is judged by the file it leads to, as writing follows it.
Result<void> mayReplaceFile(const QString &path);
