#include "format/filewriter.h"

#include "format/outputfile.h"

QString writeFileBytes(const QString &fileName, const QByteArray &bytes) {
    OutputFile file(fileName);
    QString reason = file.open();
    if (reason.isEmpty())
        reason = file.write(bytes);
    if (reason.isEmpty())
        reason = file.commit();
    return reason;
}
