#include "fontfile/glyphstream.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMutex>
#include <QPointer>
#include <QThreadPool>
#include <QWaitCondition>
#include <atomic>
#include <exception>
#include <optional>
#include <thread>

namespace {

std::atomic<int> threadLimit{0};

// How far each render thread may run ahead of the reader: enough to keep every thread busy,
// little enough that memory does not grow with the file.
constexpr int kGlyphsAheadPerThread = 64;
// Progress is reported this often, and for the last glyph.
constexpr int kProgressStep = 64;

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

// The render threads. They never expire, so the fonts each has loaded stay loaded from one
// generation to the next, until the program shuts the pool down at the end of main. The
// first generation may run on any thread (the window's runs on one of its own), and an object
// cannot be given a parent of another thread: the pool belongs to the application's thread.
QMutex poolMutex;
QPointer<QThreadPool> pool;

QThreadPool *renderPool() {
    QMutexLocker lock(&poolMutex);
    if (!pool) {
        QCoreApplication *application = QCoreApplication::instance();
        pool = new QThreadPool;
        pool->setExpiryTimeout(-1);
        pool->setMaxThreadCount(coreCount());
        pool->moveToThread(application->thread());
        // A last resort for programs that do not shut it down (test runners): by then the
        // application is half torn down. The pool as context drops the hook with the pool.
        QThreadPool *created = pool;
        QObject::connect(application, &QObject::destroyed, created, [created] { delete created; });
    }
    return pool;
}

} // namespace

void shutDownRenderPool() {
    QMutexLocker lock(&poolMutex);
    // Deleting the pool waits for its threads to end; no generation runs at this point.
    delete pool.data();
}

void setRenderThreadLimit(int threads) {
    threadLimit = qMax(0, threads);
}

int renderThreadCount() {
    if (!fontsDrawInThreads())
        return 1;
    const int limit = threadLimit;
    return limit > 0 ? limit : coreCount();
}

// What the reader and the helpers share. Glyph i waits in window[i % capacity] until read.
struct GlyphStream::State {
    State(std::shared_ptr<const UnitRendererFactory> rendererFactory, QVector<int> glyphUnits,
          const GenerationControl &generationControl, int threads)
        : renderers(std::move(rendererFactory)), units(std::move(glyphUnits)),
          control(generationControl), capacity(threads * kGlyphsAheadPerThread),
          window(size_t(capacity)) {}

    // Made on each thread that renders, and destroyed there, as Qt's fonts need.
    const std::shared_ptr<const UnitRendererFactory> renderers;
    const QVector<int> units;
    const GenerationControl control;
    const int capacity;

    QMutex mutex;
    QWaitCondition changed;
    std::vector<std::optional<GlyphBitmap>> window;
    int nextToRender = 0;
    int read = 0;
    int helpersRendering = 0;
    bool stopping = false;
    std::exception_ptr failure; // what stopped a helper, thrown again to the reader

    bool stopped() const { return stopping || failure || control.cancelled(); }

    // With the mutex held: the index of a glyph this thread may render now, if any.
    std::optional<int> claim() {
        if (stopped() || nextToRender >= units.size() || nextToRender >= read + capacity)
            return std::nullopt;
        return nextToRender++;
    }

    // With the mutex held: renders glyph index without it, then stores the glyph.
    void renderInto(UnitRenderer &renderer, int index) {
        mutex.unlock();
        std::optional<GlyphBitmap> glyph;
        try {
            glyph = renderer.render(units.at(index));
        } catch (...) {
            mutex.lock();
            throw;
        }
        mutex.lock();
        window[size_t(index % capacity)] = std::move(glyph);
        changed.wakeAll();
    }

    void renderAsHelper(UnitRenderer &renderer) {
        QMutexLocker lock(&mutex);
        while (!stopped() && nextToRender < units.size()) {
            if (const std::optional<int> index = claim())
                renderInto(renderer, *index);
            else
                changed.wait(&mutex);
        }
    }

    // A helper that starts after the stream has stopped renders nothing and makes no font.
    bool startHelper() {
        QMutexLocker lock(&mutex);
        if (stopped())
            return false;
        ++helpersRendering;
        return true;
    }

    void endHelper(std::exception_ptr error) {
        QMutexLocker lock(&mutex);
        if (error && !failure)
            failure = error;
        --helpersRendering;
        changed.wakeAll();
    }

    void runHelper() {
        if (!startHelper())
            return;
        std::exception_ptr error;
        try {
            const std::unique_ptr<UnitRenderer> renderer = renderers->makeRenderer();
            renderAsHelper(*renderer);
        } catch (...) {
            error = std::current_exception();
        }
        endHelper(error);
    }
};

GlyphStream::GlyphStream(std::shared_ptr<const UnitRendererFactory> renderers, QVector<int> units,
                         const GenerationControl &control) {
    const int threads = qMax(1, qMin(renderThreadCount(), units.size()));
    m_state = std::make_shared<State>(std::move(renderers), std::move(units), control, threads);
    for (int helper = 1; helper < threads; ++helper) {
        const std::shared_ptr<State> state = m_state;
        renderPool()->start([state] { state->runHelper(); });
    }
}

GlyphStream::~GlyphStream() {
    QMutexLocker lock(&m_state->mutex);
    m_state->stopping = true;
    m_state->changed.wakeAll();
    // Helpers still queued behind other work find the stream stopped when they start.
    while (m_state->helpersRendering > 0)
        m_state->changed.wait(&m_state->mutex);
}

GlyphBitmap GlyphStream::next() {
    State &state = *m_state;
    Q_ASSERT(m_position < state.units.size());
    std::optional<GlyphBitmap> glyph;
    {
        QMutexLocker lock(&state.mutex);
        std::optional<GlyphBitmap> &slot = state.window[size_t(m_position % state.capacity)];
        while (!slot && !state.stopped()) {
            // The reader renders too, rather than wait for helpers the pool has not started.
            if (const std::optional<int> index = state.claim()) {
                if (!m_renderer)
                    m_renderer = state.renderers->makeRenderer();
                state.renderInto(*m_renderer, *index);
            } else {
                state.changed.wait(&state.mutex);
            }
        }
        if (state.failure)
            std::rethrow_exception(state.failure);
        glyph.swap(slot);
        state.read = ++m_position;
        state.changed.wakeAll();
    }
    const ProgressCallback &progress = state.control.progress;
    if (progress && (m_position % kProgressStep == 0 || m_position == state.units.size()))
        progress(m_position, state.units.size());
    return glyph ? std::move(*glyph) : GlyphBitmap();
}

QString GlyphStream::chosenFamily() const {
    return m_state->renderers->chosenFamily();
}
