/*
 * Opens, writes and commits in that order; the first step that fails ends it with its reason.
 */
#include "fileio/filewriter.h"

#include "fileio/outputfile.h"

Result<void> writeFileBytes(const QString &fileName, const QByteArray &bytes) {
    OutputFile file(fileName);
    if (Result<void> opened = file.open(); !opened)
        return opened;
    if (Result<void> written = file.write(bytes); !written)
        return written;
    return file.commit();
}
