#pragma once

#include <QString>

struct CliOptions;

// Whether both paths name one existing file, compared as canonical paths: also through a
// symbolic link or another spelling. A path that does not exist yet is no other file.
bool isSameExistingFile(const QString &first, const QString &second);

// Why the output must be refused before anything is read or written: it is the --text-file
// itself (compared as canonical paths, so also through a symbolic link or another spelling),
// and the font would replace the text. Empty when it is not.
QString checkOutputIsNotTextFile(const CliOptions &options);
