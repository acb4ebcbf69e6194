#include "cli/progressline.h"

namespace {

constexpr qint64 kRedrawIntervalMs = 100;

} // namespace

ProgressLine::ProgressLine(QTextStream &stream) : m_stream(stream) {
    m_sinceStart.start();
}

ProgressLine::~ProgressLine() {
    finish();
}

void ProgressLine::update(int done, int total) {
    const bool last = done >= total;
    if (m_drawn && !last && m_sinceDrawn.elapsed() < kRedrawIntervalMs)
        return;
    const QString text = textFor(done, total);
    // Blanks cover what is left of a longer line drawn before.
    const int blanks = qMax(0, m_drawnLength - text.size());
    m_stream << '\r' << text << QString(blanks, QLatin1Char(' '));
    m_stream.flush();
    m_drawnLength = text.size();
    m_drawn = true;
    m_sinceDrawn.start();
}

void ProgressLine::finish() {
    if (!m_drawn)
        return;
    m_stream << '\n';
    m_stream.flush();
    m_drawn = false;
}

QString ProgressLine::textFor(int done, int total) const {
    const qint64 elapsedMs = m_sinceStart.elapsed();
    const qint64 perSecond = elapsedMs > 0 ? qint64(done) * 1000 / elapsedMs : 0;
    return QStringLiteral("%1 of %2 glyphs, %3 glyphs/s").arg(done).arg(total).arg(perSecond);
}
