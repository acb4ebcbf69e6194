#include "fileio/filewriter.h"

#include "fileio/outputfile.h"

QString writeFileBytes(const QString &fileName, const QByteArray &bytes) {
    OutputFile file(fileName);
    QString reason = file.open();
    if (reason.isEmpty())
        reason = file.write(bytes);
    if (reason.isEmpty())
        reason = file.commit();
    return reason;
}
