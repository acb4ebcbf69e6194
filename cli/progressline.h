#pragma once

#include <QElapsedTimer>
#include <QTextStream>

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
