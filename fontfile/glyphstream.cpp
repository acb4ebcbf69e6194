#include "fontfile/glyphstream.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QSemaphore>
#include <QThreadPool>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

namespace {

std::atomic<int> threadLimit{0};

// Small enough to report progress often and to keep little in memory, large enough that
// starting the helper threads costs nothing next to the rendering.
constexpr int kGlyphsPerThreadInWindow = 256;

bool fontsDrawInThreads() {
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    return QFontDatabase::supportsThreadedFontRendering();
    QT_WARNING_POP
}

int coreCount() {
    const int cores = int(std::thread::hardware_concurrency());
    return cores > 0 ? cores : 1;
}

// Runs work on this thread and on `helpers` threads of Qt's shared pool, and returns once
// every run has returned. A run that throws (out of memory) calls stop, so the others end
// early, and the first exception is rethrown here, when no helper uses the caller's frame.
void runOnThreads(int helpers, const std::function<void()> &work,
                  const std::function<void()> &stop) {
    std::mutex failureLock;
    std::exception_ptr failure;
    const auto noteFailure = [&]() {
        stop();
        const std::lock_guard<std::mutex> lock(failureLock);
        if (!failure)
            failure = std::current_exception();
    };
    const auto guardedWork = [&]() {
        try {
            work();
        } catch (...) {
            noteFailure();
        }
    };
    // Qt's shared pool keeps its threads, and with them the fonts each has loaded, between
    // windows and for a while between generations; the application waits for them at exit.
    QSemaphore helpersDone;
    int started = 0;
    try {
        for (; started < helpers; ++started) {
            QThreadPool::globalInstance()->start([&]() {
                guardedWork();
                helpersDone.release();
            });
        }
    } catch (...) {
        noteFailure();
    }
    guardedWork();
    helpersDone.acquire(started);
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace

void setRenderThreadLimit(int threads) {
    threadLimit = qMax(0, threads);
}

int renderThreadCount() {
    if (!fontsDrawInThreads())
        return 1;
    const int limit = threadLimit;
    return limit > 0 ? limit : coreCount();
}

GlyphStream::GlyphStream(const RenderSettings &settings, QVector<int> units,
                         const RenderProgress &progress)
    : m_settings(settings), m_units(std::move(units)), m_progress(progress) {
    const int threads = qMin(renderThreadCount(), m_units.size());
    m_helperCount = qMax(0, threads - 1);
}

GlyphBitmap GlyphStream::next() {
    Q_ASSERT(m_position < m_units.size());
    if (m_position == m_windowStart + int(m_window.size())) {
        m_windowStart = m_position;
        renderWindow();
        if (m_progress)
            m_progress(m_windowStart + int(m_window.size()), m_units.size());
    }
    return std::move(m_window[size_t(m_position++ - m_windowStart)]);
}

void GlyphStream::renderWindow() {
    const int count =
        qMin((m_helperCount + 1) * kGlyphsPerThreadInWindow, m_units.size() - m_windowStart);
    m_window.assign(size_t(count), GlyphBitmap());
    const int *units = m_units.constData() + m_windowStart;
    GlyphBitmap *results = m_window.data();
    std::atomic<int> nextIndex{0};
    runOnThreads(
        m_helperCount,
        [&]() {
            for (int i = nextIndex++; i < count; i = nextIndex++)
                results[i] = makeGlyphData(m_settings, units[i]);
        },
        [&]() { nextIndex = count; });
}
