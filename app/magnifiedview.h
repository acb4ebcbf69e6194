#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

// A cell or a composed line as the display shows it, large enough to judge pixel by pixel.

// The colour of the outline around a magnified picture: no level of gray, so that it is
// never mistaken for ink.
inline QColor magnifiedOutline() {
    return QColor(0x30, 0x8C, 0xC6);
}

// The largest whole factor, at least 1, at which a picture of size fits area with a one-pixel
// outline around it.
int magnification(const QSize &size, const QSize &area);

// Levels 0-15 (Format_Grayscale8) as the display shows them, white ink on black with
// gray = level * 17, each pixel a factor x factor square, inside a one-pixel outline in
// magnifiedOutline(). Null for a null picture or one too large to draw.
QImage magnifiedLevels(const QImage &levels, int factor);
