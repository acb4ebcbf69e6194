#pragma once

#include <QString>

// While alive, Qt's messages are collected instead of printed, so that stderr keeps one
// line per error: a damaged font makes the font library warn once or twice per glyph, on
// every render thread. Warnings and critical messages are counted, debug and info messages
// dropped, fatal ones passed on. One collector at a time.
class QtMessageCollector {
public:
    QtMessageCollector();
    ~QtMessageCollector();
    QtMessageCollector(const QtMessageCollector &) = delete;
    QtMessageCollector &operator=(const QtMessageCollector &) = delete;

    // One warning that sums up what was collected, or an empty string when nothing was.
    QString summary() const;
};
