#pragma once

#include "base/result.h"

#include <QByteArray>
#include <QString>

// Writes bytes as the whole content of fileName through an OutputFile. An existing file is
// replaced only by a complete new one, and never when it is not a regular file. A failure has
// the system's error text; after one nothing at fileName has changed.
Result<void> writeFileBytes(const QString &fileName, const QByteArray &bytes);
