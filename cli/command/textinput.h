#pragma once

#include "base/result.h"

#include <QString>

// A --text-file read for the command line, which takes only what is plainly a text: a file
// that cannot be read, or that holds a NUL byte or mostly control characters (a program, an
// image), is an error naming the file, never a custom set of its bytes. The window's
// "Abrir Arq." reads the same files as they are. The failure is the line that says why.
Result<QString> readTextInput(const QString &path);
