#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QTextStream>

// What a long run shares with its terminal: Qt's messages while it draws, and a progress line.
// The signals that stop it are in interrupts.h.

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

// One line on a terminal, rewritten in place: glyphs done of total and glyphs per second.
class ProgressLine {
public:
    explicit ProgressLine(QTextStream &stream);
    // Ends the line, so a message after a failed run starts on a line of its own.
    ~ProgressLine();
    ProgressLine(const ProgressLine &) = delete;
    ProgressLine &operator=(const ProgressLine &) = delete;

    // Redraws at most every tenth of a second, and always for the last glyph.
    void update(int done, int total);
    // Ends the line, if one was drawn.
    void finish();

private:
    QString textFor(int done, int total) const;

    QTextStream &m_stream;
    QElapsedTimer m_sinceStart;
    QElapsedTimer m_sinceDrawn;
    int m_drawnLength = 0;
    bool m_drawn = false;
};
