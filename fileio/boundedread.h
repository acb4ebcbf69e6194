#pragma once

#include <QByteArray>
#include <QString>

struct [[nodiscard]] BoundedRead {
    QByteArray bytes;
    QString error;         // the system's reason; empty on success
    bool tooLarge = false; // more than the limit: refused, the bytes dropped
    bool ok() const { return error.isEmpty() && !tooLarge; }
};

// The whole content of a file, in one read of at most limit + 1 bytes. A regular file larger
// than limit is refused before it is read (a sparse one may be huge and cost nothing to
// measure); a pipe or a device once it has given more than that.
BoundedRead readBounded(const QString &fileName, qint64 limit);
