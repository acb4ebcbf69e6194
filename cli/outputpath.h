#pragma once

#include <QString>

struct CliOptions;

// Whether both paths name one file, as the files they name: through symbolic links and other
// spellings, and for names that do not exist yet by their folder.
bool isSameFile(const QString &first, const QString &second);

// Why the files a generate run writes must be refused before anything is read or written: an
// output (the font, the --report) that is an input (the --text-file, the --font-file) would
// replace it, and a report that is the font output would replace the font. Paths are compared
// as the files they name: through symbolic links and other spellings, and for names that do
// not exist yet by their folder. Empty when every file is a file of its own.
QString checkOutputPaths(const CliOptions &options);
