#include "cli/command/console.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

struct Collected {
    QMutex lock;
    QtMessageHandler previous = nullptr;
    int count = 0;
    QString first;
};

Collected collected;

// Said on machines without a runtime directory (CI containers); nothing to do with the file.
// And "OpenType support missing for "Family", script N": the font database passing over a
// face without layout tables for a script, for another face; what that does to the file
// (a glyph from a fallback face, or missing) the generation reports glyph by glyph.
bool isNoise(const QString &message) {
    return message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")) ||
           message.trimmed().startsWith(QLatin1String("OpenType support missing for"));
}

void collect(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    if (type == QtFatalMsg) {
        if (collected.previous)
            collected.previous(type, context, message);
        return;
    }
    if ((type != QtWarningMsg && type != QtCriticalMsg) || isNoise(message))
        return;
    const QMutexLocker locker(&collected.lock);
    if (collected.count++ == 0)
        collected.first = message.simplified();
}

constexpr qint64 kRedrawIntervalMs = 100;

} // namespace

QtMessageCollector::QtMessageCollector() {
    const QMutexLocker locker(&collected.lock);
    collected.count = 0;
    collected.first.clear();
    collected.previous = qInstallMessageHandler(collect);
}

QtMessageCollector::~QtMessageCollector() {
    qInstallMessageHandler(collected.previous);
}

QString QtMessageCollector::summary() const {
    const QMutexLocker locker(&collected.lock);
    if (collected.count == 0)
        return QString();
    return QStringLiteral("the font library reported %1 problem(s) while drawing; some glyphs "
                          "may be blank or damaged (first: %2)")
        .arg(collected.count)
        .arg(collected.first);
}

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
