#pragma once

#include <QString>

// Option values read the way the window's controls would hold them: a value a control could
// not hold is an error message, never clamped.

struct CellSizeValue {
    int width = 0;
    int height = 0;
    QString error;
};

// "WxH", each side 10 to 256 as the cell spin boxes allow.
CellSizeValue parseCellSize(const QString &text);

struct PointSizeValue {
    double points = 0;
    QString error;
};

// 0 to 255.99, kept to two decimals as the point size spin box keeps it.
PointSizeValue parsePointSize(const QString &text);

struct DotsPerInchValue {
    int dotsPerInch = 0;
    QString error;
};

DotsPerInchValue parseDotsPerInch(const QString &text);

// Empty when name is one of the encoding box's items (exact, case-sensitive).
QString checkEncodingName(const QString &name);
