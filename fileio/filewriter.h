#pragma once

#include <QByteArray>
#include <QString>

// Writes bytes as the whole content of fileName through an OutputFile. An existing file is
// replaced only by a complete new one, and never when it is not a regular file. Returns the
// reason it failed (the system's error text), or an empty string; after a failure nothing at
// fileName has changed.
QString writeFileBytes(const QString &fileName, const QByteArray &bytes);
