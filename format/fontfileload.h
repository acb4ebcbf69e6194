#pragma once

#include "base/result.h"
#include "format/fontformat.h"

#include <QByteArray>
#include <QString>

// The largest file the format can describe: glyph offsets stay below 2^28, and the last
// bitmap behind one may be as large as that of a 255 x 255 cell.
constexpr qint64 kLargestFontFileBytes =
    FontFormat::kOffsetLimit +
    FontFormat::storedBitmapBytes(FontFormat::kLargestCellSide, FontFormat::kLargestCellSide);

// The whole content of a font file, read with one bounded read: a file larger than any font
// file can be is refused with a reason before it is read, a pipe or a device once it has
// given more than that. A failure says why (the system's words, or ours).
Result<QByteArray> loadFontFile(const QString &fileName);
