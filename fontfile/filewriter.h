#pragma once

#include <QByteArray>
#include <QString>

// Writes bytes as the whole content of fileName. An existing file is replaced only by a
// complete new one: false when the file cannot be opened, written or committed, and then
// nothing at fileName has changed.
bool writeFileBytes(const QString &fileName, const QByteArray &bytes);
