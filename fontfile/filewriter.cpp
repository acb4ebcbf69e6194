#include "fontfile/filewriter.h"

#include "fontfile/outputfile.h"

QString writeFileBytes(const QString &fileName, const QByteArray &bytes) {
    OutputFile file(fileName);
    QString reason = file.open();
    if (reason.isEmpty())
        reason = file.write(bytes);
    if (reason.isEmpty())
        reason = file.commit();
    return reason;
}
