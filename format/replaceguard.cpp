/*
 * Judges an existing path by its type, size and magic bytes alone, returning success at the first
 * that permits replacement and otherwise falling through to the single refusal.
 */
#include "format/replaceguard.h"

#include "format/fontformat.h"

#include <QFile>
#include <QFileInfo>

Result<void> mayReplaceFile(const QString &path) {
    const QFileInfo info(path);
    // Not opened unless it is a regular file: opening a FIFO would wait.
    if (!info.isFile() || info.size() == 0)
        return {};
    QFile file(path);
    const QByteArray magic(FontFormat::kMagic, FontFormat::kMagicSize);
    // A non-empty file that cannot be opened, or ends before the whole magic, fails this test and
    // is refused too.
    if (file.open(QIODevice::ReadOnly) && file.seek(FontFormat::kMagicOffset) &&
        file.read(FontFormat::kMagicSize) == magic)
        return {};
    return Failure(QStringLiteral("'%1' exists and is not a font file of this tool (it does not "
                                  "start with %2); give --force to replace it")
                       .arg(path, QString::fromLatin1(magic)));
}
