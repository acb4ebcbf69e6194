#include "fontfile/glyphstream.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QSemaphore>
#include <QThreadPool>
#include <atomic>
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
    : m_setup(prepareRender(settings)), m_units(std::move(units)), m_progress(progress) {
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
    // Interim, until rendering has a stage of its own: each thread renders its share of the
    // window with a rasterizer of its own (made and destroyed on that thread, as Qt's fonts
    // need), all sharing the one setup this stream prepared.
    const auto work = [&]() {
        GlyphRasterizer rasterizer(m_setup);
        for (int i = nextIndex++; i < count; i = nextIndex++)
            results[i] = rasterizer.render(units[i]);
    };
    // Qt's shared pool keeps its threads, and with them the fonts each has loaded, between
    // windows and for a while between generations; the application waits for them at exit.
    QSemaphore helpersDone;
    for (int helper = 0; helper < m_helperCount; ++helper) {
        QThreadPool::globalInstance()->start([&]() {
            work();
            helpersDone.release();
        });
    }
    work();
    helpersDone.acquire(m_helperCount);
}
