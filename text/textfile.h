#pragma once

#include <QString>

// The largest text file read for a custom set. A custom set holds at most 65,536 distinct
// units, so a larger file is a mistake (or a device that never ends), not a text.
constexpr qint64 kLargestTextFileBytes = 64 * 1024 * 1024;

struct [[nodiscard]] TextFileResult {
    QString text;
    QString error;         // the window's notice; empty on success
    QString reason;        // why, in the system's words (or ours for a file too large)
    bool tooLarge = false; // larger than kLargestTextFileBytes
    // The offset of the file's first zero byte, -1 when it holds none. A UTF-8 text ends
    // there (cutAtZeroByte); a GBK one keeps every zero byte as U+0000.
    qint64 firstZeroByte = -1;
    bool cutAtZeroByte = false;
    bool ok() const { return error.isEmpty(); }
};

// The control characters of a text other than its own line breaks, tabs and page breaks
// (U+0009 to U+000D), and whether they are more than half of its units: then it is the decoding
// of a program or an image rather than a text, and the command line refuses it as a text file.
int strayControls(const QString &text);
bool isMostlyStrayControls(const QString &text);

// The decoded text of a file (see decodeText), read with one bounded read. A file that
// cannot be opened or read in full, or that holds more than kLargestTextFileBytes, is an
// error, never an empty text, so a caller cannot mistake it for an empty file.
TextFileResult readTextFile(const QString &fileName);
