#pragma once

#include <QString>

// A --text-file read for the command line, which takes only what is plainly a text: a file
// that cannot be read, or that holds a NUL byte or mostly control characters (a program, an
// image), is an error naming the file, never a custom set of its bytes. The window's
// "Abrir Arq." reads the same files as they are.
struct TextInput {
    QString text;
    QString error; // the line that says why; empty on success
    bool ok() const { return error.isEmpty(); }
};
TextInput readTextInput(const QString &path);
