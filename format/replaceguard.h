#pragma once

#include <QString>

// Why an existing file must not be replaced by a font file unless the user insists (--force):
// it holds something and does not start with the format's magic, so it is not a font file of
// this tool (a system font, a document, a source file named by mistake). Empty when it may be
// replaced: no file there, an empty file, one of this tool's font files (damaged or not), or
// a name that is not a regular file (which the output itself refuses). A symbolic link is
// judged by the file it leads to, as writing follows it.
QString foreignFileRefusal(const QString &path);
