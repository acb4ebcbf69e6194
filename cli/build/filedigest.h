#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// SHA-256 digests as lower-case hex, of files and of lists of texts.

// The digest of the file's bytes, read in pieces; empty when it cannot be read.
QString fileSha256(const QString &path);

// The digest of the texts, each ended by a NUL, so that ("ab", "c") and ("a", "bc") differ.
QString textsSha256(const QStringList &texts);
