#pragma once

#include <QList>
#include <QString>

// The distinct UTF-16 code units of a text in the order they first appear; each surrogate of
// a character outside the BMP is a member of its own.
QList<int> collectCustomChars(const QString &plainText);

// The code of each member in the encoding: GB2312, GBK or SJIS through their codecs (a
// one-byte character b gives b * 256), the unit itself for any other encodingId.
QList<int> makeCustomCodes(int encodingId, const QList<int> &chars);
