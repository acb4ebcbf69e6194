#include "fontfile/glyphstream.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMutex>
#include <QPointer>
#include <QThread>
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

// What the reader, the ordered renderer and the helpers share. Glyph i waits in
// window[i % capacity] until read.
//
// A unit the chosen face lacks is drawn with a fallback face, and which one Qt picks depends
// on the fallback faces the drawing thread has loaded before: what it drew earlier. Such
// units are drawn by one thread only, the ordered renderer, in list order and from a fresh
// font state (a thread of the stream's own), so that each gets the face a drawing of the
// whole list on one new thread would give it. Every other unit's glyph depends on the unit
// alone, and any thread draws it.
struct GlyphStream::State {
    State(std::shared_ptr<const UnitRendererFactory> rendererFactory, QVector<int> glyphUnits,
          const GenerationControl &generationControl, int threads)
        : renderers(std::move(rendererFactory)), units(std::move(glyphUnits)),
          control(generationControl), capacity(threads * kGlyphsAheadPerThread),
          window(size_t(capacity)) {
        for (int index = 0; index < units.size(); ++index)
            (renderers->dependsOnHistory(units.at(index)) ? inOrder : anyOrder).append(index);
    }

    // Made on each thread that renders, and destroyed there, as Qt's fonts need.
    const std::shared_ptr<const UnitRendererFactory> renderers;
    const QVector<int> units;
    const GenerationControl control;
    const int capacity;
    QVector<int> inOrder;  // indexes of the units only the ordered renderer draws
    QVector<int> anyOrder; // indexes of the units any thread draws

    QMutex mutex;
    // Each waiter is woken only by what it waits for: the reader by its next glyph (or the
    // stream's end), a renderer by the window moving on. Waking every thread for every glyph
    // cost a tenth of a generation's CPU in switches between threads.
    QWaitCondition glyphStored; // the reader's
    QWaitCondition windowMoved; // the renderers'
    int renderersWaiting = 0;
    std::vector<std::optional<GlyphBitmap>> window;
    int nextInOrder = 0;  // into inOrder
    int nextAnyOrder = 0; // into anyOrder
    int read = 0;
    int renderersRunning = 0; // helpers and the ordered renderer
    bool stopping = false;
    std::exception_ptr failure; // what stopped a renderer, thrown again to the reader

    bool stopped() const { return stopping || failure || control.cancelled(); }

    // With the mutex held: the index at `cursor` in the queue, if the window takes it.
    int peek(const QVector<int> &queue, int cursor) const {
        return cursor < queue.size() && queue.at(cursor) < read + capacity ? queue.at(cursor) : -1;
    }

    // With the mutex held: the index of a unit any thread may render now, if any.
    std::optional<int> claimAnyOrder() {
        const int index = stopped() ? -1 : peek(anyOrder, nextAnyOrder);
        if (index < 0)
            return std::nullopt;
        ++nextAnyOrder;
        return index;
    }

    // With the mutex held: for the ordered renderer, the first unit in list order it may
    // render now, of either kind.
    std::optional<int> claimInOrder() {
        if (stopped())
            return std::nullopt;
        const int ordered = peek(inOrder, nextInOrder);
        const int any = peek(anyOrder, nextAnyOrder);
        if (ordered >= 0 && (any < 0 || ordered < any)) {
            ++nextInOrder;
            return ordered;
        }
        return claimAnyOrder();
    }

    bool anyOrderLeft() const { return nextAnyOrder < anyOrder.size(); }
    bool anyLeft() const { return nextInOrder < inOrder.size() || anyOrderLeft(); }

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
        if (index == read)
            glyphStored.wakeAll();
    }

    void renderUntilDone(UnitRenderer &renderer, bool ordered) {
        QMutexLocker lock(&mutex);
        while (!stopped() && (ordered ? anyLeft() : anyOrderLeft())) {
            if (const std::optional<int> index = ordered ? claimInOrder() : claimAnyOrder()) {
                renderInto(renderer, *index);
            } else {
                ++renderersWaiting;
                windowMoved.wait(&mutex);
                --renderersWaiting;
            }
        }
    }

    // A renderer that starts after the stream has stopped renders nothing and makes no font.
    bool startRenderer() {
        QMutexLocker lock(&mutex);
        if (stopped())
            return false;
        ++renderersRunning;
        return true;
    }

    void endRenderer(std::exception_ptr error) {
        QMutexLocker lock(&mutex);
        if (error && !failure)
            failure = error;
        --renderersRunning;
        glyphStored.wakeAll();
    }

    void run(bool ordered) {
        if (!startRenderer())
            return;
        std::exception_ptr error;
        try {
            const std::unique_ptr<UnitRenderer> renderer = renderers->makeRenderer();
            renderUntilDone(*renderer, ordered);
        } catch (...) {
            error = std::current_exception();
        }
        endRenderer(error);
    }
};

GlyphStream::GlyphStream(std::shared_ptr<const UnitRendererFactory> renderers, QVector<int> units,
                         const GenerationControl &control) {
    const int wanted =
        control.threads > 0 && fontsDrawInThreads() ? control.threads : renderThreadCount();
    const int threads = qMax(1, qMin(wanted, units.size()));
    m_state = std::make_shared<State>(std::move(renderers), std::move(units), control, threads);
    // Without threads that may draw fonts, the reader renders everything in order itself.
    m_readerRenders = !fontsDrawInThreads() ? Reader::InOrder
                      : threads > 1         ? Reader::AnyOrder
                                            : Reader::None;
    if (m_readerRenders == Reader::InOrder)
        return;
    const std::shared_ptr<State> state = m_state;
    m_orderedRenderer.reset(QThread::create([state] { state->run(true); }));
    m_orderedRenderer->start();
    for (int helper = 2; helper < threads; ++helper)
        renderPool()->start([state] { state->run(false); });
}

GlyphStream::~GlyphStream() {
    {
        QMutexLocker lock(&m_state->mutex);
        m_state->stopping = true;
        m_state->windowMoved.wakeAll();
        // Helpers still queued behind other work find the stream stopped when they start.
        while (m_state->renderersRunning > 0)
            m_state->glyphStored.wait(&m_state->mutex);
    }
    if (m_orderedRenderer)
        m_orderedRenderer->wait();
}

std::optional<int> GlyphStream::claimForReader() {
    switch (m_readerRenders) {
    case Reader::InOrder:
        return m_state->claimInOrder();
    case Reader::AnyOrder:
        return m_state->claimAnyOrder();
    case Reader::None:
        break;
    }
    return std::nullopt;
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
            if (const std::optional<int> index = claimForReader()) {
                if (!m_renderer)
                    m_renderer = state.renderers->makeRenderer();
                state.renderInto(*m_renderer, *index);
            } else {
                state.glyphStored.wait(&state.mutex);
            }
        }
        if (state.failure)
            std::rethrow_exception(state.failure);
        glyph.swap(slot);
        state.read = ++m_position;
        if (state.renderersWaiting > 0)
            state.windowMoved.wakeAll();
    }
    const ProgressCallback &progress = state.control.progress;
    if (progress && (m_position % kProgressStep == 0 || m_position == state.units.size()))
        progress(m_position, state.units.size());
    return glyph ? std::move(*glyph) : GlyphBitmap();
}

QString GlyphStream::chosenFamily() const {
    return m_state->renderers->chosenFamily();
}

QVector<FaceReport> GlyphStream::faceReports() const {
    return m_state->renderers->faceReports();
}
