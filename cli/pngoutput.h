#pragma once

#include <QImage>
#include <QString>

// Writes image as a PNG file, replacing an existing file only with a complete new one and
// never when it is not a regular file. Returns why it failed (the system's words), or an
// empty string; after a failure nothing at fileName has changed.
QString writePngFile(const QString &fileName, const QImage &image);
