#pragma once

#include <QString>

struct TextFileResult {
    QString text;
    QString error; // empty on success
    bool ok() const { return error.isEmpty(); }
};

// The decoded text of a file (see decodeText). A file that cannot be opened or read is an
// error, never an empty text, so a caller cannot mistake it for an empty file.
TextFileResult readTextFile(const QString &fileName);
