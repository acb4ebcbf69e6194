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
#include <climits>
#include <deque>
#include <exception>
#include <optional>
#include <sched.h>
#include <thread>

namespace {

std::atomic<int> threadLimit{0};

// How far a file's renderers may run ahead of the reader: as many units as this many bytes of
// bitmaps hold, within the bounds below. Memory does not grow with the file.
constexpr int kWindowBytes = 16 << 20;
constexpr int kLargestWindow = 32768;
// The units a helper claims at once: one lock, and at most one wake-up, for them all.
constexpr int kBatch = 32;
// Progress is reported this often, and for the last glyph.
constexpr int kProgressStep = 64;
// The default thread count when the process may use more cores: measured on UNICODE files
// (see the README's benchmarks), more threads than this add CPU time and no speed.
constexpr int kFastestThreadCount = 4;

bool fontsDrawInThreads() {
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    return QFontDatabase::supportsThreadedFontRendering();
    QT_WARNING_POP
}

// The cores this process may run on (a container or taskset may give it fewer than the
// machine has).
int usableCores() {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof cores, &cores) == 0 && CPU_COUNT(&cores) > 0)
        return CPU_COUNT(&cores);
    const int machine = int(std::thread::hardware_concurrency());
    return machine > 0 ? machine : 1;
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
        pool->setMaxThreadCount(usableCores());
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
    return limit > 0 ? limit : qMin(usableCores(), kFastestThreadCount);
}

// What the reader, the ordered renderer and the helpers share. Glyph i waits in
// window[i % windowSize] until read.
//
// A unit the chosen face lacks is drawn with a fallback face, and which one Qt picks depends
// on the fallback faces the drawing thread has loaded before: what it drew earlier. Such
// units go to one thread only, the ordered renderer, in list order and from a fresh font
// state (a thread of the stream's own), so that each gets the face a drawing of the whole
// list on one new thread would give it. It draws a unit itself, or, once it knows what Qt
// draws the unit with, hands out a plan that any thread draws. Every other unit's glyph
// depends on the unit alone, and any thread draws it.
struct GlyphStream::State {
    // A unit claimed for drawing, with its plan when the ordered renderer made one.
    struct Claim {
        int index;
        std::shared_ptr<const PlannedDrawing> plan;
    };

    State(std::shared_ptr<const UnitRendererFactory> rendererFactory, QVector<int> glyphUnits,
          const GenerationControl &generationControl, bool everythingInOrder, bool plansShared,
          int windowUnits)
        : renderers(std::move(rendererFactory)), units(std::move(glyphUnits)),
          control(generationControl), orderedDrawsAll(everythingInOrder),
          othersDrawPlans(plansShared), windowSize(qMax(1, windowUnits)),
          window(size_t(windowSize)) {
        for (int index = 0; index < units.size(); ++index)
            (renderers->dependsOnHistory(units.at(index)) ? inOrder : anyOrder).append(index);
    }

    // Made on each thread that renders, and destroyed there, as Qt's fonts need.
    const std::shared_ptr<const UnitRendererFactory> renderers;
    const QVector<int> units;
    const GenerationControl control;
    const bool orderedDrawsAll; // one render thread: the ordered renderer draws every unit
    const bool othersDrawPlans; // else the ordered renderer draws its plans itself
    QVector<int> inOrder;       // indexes of the units that go through the ordered renderer
    QVector<int> anyOrder;      // indexes of the units any thread draws
    const int windowSize;       // in units

    QMutex mutex;
    // Each waiter is woken only by what it waits for: the reader by its next glyph (or the
    // stream's end), a helper by work it may claim, the ordered renderer by room in the window
    // or a refused plan. Waking every thread for every glyph cost a tenth of a generation's
    // CPU in switches between threads.
    QWaitCondition glyphStored;  // the reader's
    QWaitCondition workArrived;  // the helpers'
    QWaitCondition orderedWoken; // the ordered renderer's
    int helpersWaiting = 0;
    bool orderedWaiting = false;
    bool readerWaiting = false;
    int readerWaitsFor = 0; // the last of the glyphs the waiting reader wants
    int firstMissing = 0;   // the first glyph not yet stored, from the reader's on
    std::vector<std::optional<GlyphBitmap>> window;
    int nextInOrder = 0;        // into inOrder
    int nextAnyOrder = 0;       // into anyOrder
    std::deque<Claim> plans;    // handed out by the ordered renderer, in list order, unclaimed
    std::vector<Claim> refused; // plans only the ordered renderer can draw
    int plansOutstanding = 0;   // handed out and not yet stored
    bool orderedDone = false;   // the ordered renderer hands out no more plans
    int read = 0;
    int renderersRunning = 0; // helpers and the ordered renderer
    bool stopping = false;
    std::exception_ptr failure; // what stopped a renderer, thrown again to the reader

    bool stopped() const { return stopping || failure || control.cancelled(); }
    bool fits(int index) const { return index < read + windowSize; }

    // With the mutex held: the first unit any thread may draw now (a unit of anyOrder or a
    // plan, whichever comes first in the list), if the window takes it.
    std::optional<Claim> claimAnyOrder() {
        if (stopped())
            return std::nullopt;
        const int any = nextAnyOrder < anyOrder.size() ? anyOrder.at(nextAnyOrder) : INT_MAX;
        const int planned = plans.empty() ? INT_MAX : plans.front().index;
        const int index = qMin(any, planned);
        if (index == INT_MAX || !fits(index))
            return std::nullopt;
        if (any < planned) {
            ++nextAnyOrder;
            return Claim{index, nullptr};
        }
        Claim claim = std::move(plans.front());
        plans.pop_front();
        return claim;
    }

    // With the mutex held: for the ordered renderer, its next unit in list order (of either
    // kind when it draws them all), if the window takes it.
    std::optional<int> claimOrdered() {
        if (stopped())
            return std::nullopt;
        const int ordered = nextInOrder < inOrder.size() ? inOrder.at(nextInOrder) : INT_MAX;
        if (orderedDrawsAll && nextAnyOrder < anyOrder.size() &&
            anyOrder.at(nextAnyOrder) < ordered) {
            if (!fits(anyOrder.at(nextAnyOrder)))
                return std::nullopt;
            return anyOrder.at(nextAnyOrder++);
        }
        if (ordered == INT_MAX || !fits(ordered))
            return std::nullopt;
        ++nextInOrder;
        return ordered;
    }

    bool orderedLeft() const {
        return nextInOrder < inOrder.size() || (orderedDrawsAll && nextAnyOrder < anyOrder.size());
    }
    bool helpersDone() const {
        return orderedDone && plans.empty() && nextAnyOrder >= anyOrder.size();
    }

    // With the mutex held. The reader is woken once the glyphs it waits for are all there: a
    // batch of them, not each one.
    void store(int index, GlyphBitmap glyph) {
        window[size_t(index % windowSize)] = std::move(glyph);
        firstMissing = qMax(firstMissing, read);
        while (firstMissing < units.size() && firstMissing < read + windowSize &&
               window[size_t(firstMissing % windowSize)])
            ++firstMissing;
        if (readerWaiting && firstMissing > readerWaitsFor)
            glyphStored.wakeAll();
    }

    void storePlanned(int index, GlyphBitmap glyph) {
        store(index, std::move(glyph));
        if (--plansOutstanding == 0 && orderedWaiting)
            orderedWoken.wakeAll();
    }

    void refuse(Claim claim) {
        refused.push_back(std::move(claim));
        if (orderedWaiting)
            orderedWoken.wakeAll();
    }

    void handOut(int index, std::shared_ptr<const PlannedDrawing> plan) {
        plans.push_back({index, std::move(plan)});
        ++plansOutstanding;
        if (readerWaiting && index <= readerWaitsFor)
            glyphStored.wakeAll(); // it may draw the plan itself
        if (helpersWaiting > 0 && (int(plans.size()) >= kBatch || index < read + kBatch))
            workArrived.wakeAll();
    }

    // Without the mutex: the claim's glyph, or nothing when its plan is the ordered renderer's
    // to draw.
    static std::optional<GlyphBitmap> draw(UnitRenderer &renderer, const Claim &claim,
                                           const QVector<int> &units) {
        if (!claim.plan)
            return renderer.render(units.at(claim.index));
        GlyphBitmap glyph;
        if (!renderer.renderPlanned(*claim.plan, &glyph))
            return std::nullopt;
        return glyph;
    }

    // With the mutex held: stores what was drawn of a claim.
    void settle(Claim claim, std::optional<GlyphBitmap> glyph) {
        if (!claim.plan)
            store(claim.index, std::move(*glyph));
        else if (glyph)
            storePlanned(claim.index, std::move(*glyph));
        else
            refuse(std::move(claim));
    }

    // With the mutex held, which it lets go while drawing.
    void helpUntilDone(UnitRenderer &renderer) {
        std::vector<Claim> batch;
        std::vector<std::optional<GlyphBitmap>> drawn;
        while (!stopped()) {
            batch.clear();
            while (int(batch.size()) < kBatch) {
                std::optional<Claim> claim = claimAnyOrder();
                if (!claim)
                    break;
                batch.push_back(std::move(*claim));
            }
            if (batch.empty()) {
                // A cancel wakes no one: one that came as the claim was refused ends the
                // helper here, or it would wait for work that never comes.
                if (helpersDone() || stopped())
                    return;
                ++helpersWaiting;
                workArrived.wait(&mutex);
                --helpersWaiting;
                continue;
            }
            drawn.clear();
            mutex.unlock();
            try {
                for (const Claim &claim : batch)
                    drawn.push_back(draw(renderer, claim, units));
            } catch (...) {
                mutex.lock();
                throw;
            }
            mutex.lock();
            for (size_t i = 0; i < batch.size(); ++i)
                settle(std::move(batch[i]), std::move(drawn[i]));
        }
    }

    // With the mutex held, which it lets go while drawing: one unit or refused plan of the
    // ordered renderer's.
    void drawOrdered(UnitRenderer &renderer, int index) {
        const bool dependsOnHistory = nextInOrder > 0 && inOrder.at(nextInOrder - 1) == index;
        mutex.unlock();
        OrderedGlyph drawn;
        try {
            drawn = dependsOnHistory ? renderer.renderInOrder(units.at(index))
                                     : OrderedGlyph{renderer.render(units.at(index)), nullptr};
            if (!drawn.glyph && !othersDrawPlans) {
                GlyphBitmap glyph;
                if (!renderer.renderPlanned(*drawn.plan, &glyph))
                    glyph = renderer.drawPlanInOrder(*drawn.plan);
                drawn.glyph = std::move(glyph);
            }
        } catch (...) {
            mutex.lock();
            throw;
        }
        mutex.lock();
        if (drawn.glyph)
            store(index, std::move(*drawn.glyph));
        else
            handOut(index, std::move(drawn.plan));
    }

    void drawRefused(UnitRenderer &renderer) {
        Claim claim = std::move(refused.back());
        refused.pop_back();
        mutex.unlock();
        GlyphBitmap glyph;
        try {
            glyph = renderer.drawPlanInOrder(*claim.plan);
        } catch (...) {
            mutex.lock();
            throw;
        }
        mutex.lock();
        storePlanned(claim.index, std::move(glyph));
    }

    void finishHandingOut() {
        if (!orderedDone) {
            orderedDone = true;
            workArrived.wakeAll();
        }
    }

    // With the mutex held: until every unit of its own is drawn or handed out and every plan
    // it handed out is drawn (a helper may refuse one).
    void orderUntilDone(UnitRenderer &renderer) {
        while (!stopped()) {
            if (!refused.empty()) {
                drawRefused(renderer);
                continue;
            }
            if (const std::optional<int> index = claimOrdered()) {
                drawOrdered(renderer, *index);
                continue;
            }
            if (!orderedLeft()) {
                finishHandingOut();
                if (plansOutstanding == 0)
                    return;
            }
            if (!plans.empty() && helpersWaiting > 0)
                workArrived.wakeAll();
            // As for a helper: a cancel that came as the claim was refused ends it here.
            if (stopped())
                break;
            orderedWaiting = true;
            orderedWoken.wait(&mutex);
            orderedWaiting = false;
        }
    }

    // A renderer that starts after the stream has stopped renders nothing and makes no font.
    // A cancel wakes no one: the reader, which may be waiting for this renderer's glyphs, is
    // told here that it ends the wait.
    bool startRenderer() {
        QMutexLocker lock(&mutex);
        if (stopped()) {
            glyphStored.wakeAll();
            return false;
        }
        ++renderersRunning;
        return true;
    }

    void endRenderer(std::exception_ptr error, bool ordered) {
        QMutexLocker lock(&mutex);
        if (error && !failure)
            failure = error;
        if (ordered)
            finishHandingOut();
        --renderersRunning;
        glyphStored.wakeAll();
        if (error) {
            workArrived.wakeAll();
            orderedWoken.wakeAll();
        }
    }

    void run(bool ordered) {
        if (!startRenderer()) {
            if (ordered) {
                QMutexLocker lock(&mutex);
                finishHandingOut();
            }
            return;
        }
        std::exception_ptr error;
        try {
            const std::unique_ptr<UnitRenderer> renderer = renderers->makeRenderer();
            QMutexLocker lock(&mutex);
            if (ordered)
                orderUntilDone(*renderer);
            else
                helpUntilDone(*renderer);
        } catch (...) {
            error = std::current_exception();
        }
        endRenderer(error, ordered);
    }

    // With the mutex held, after the reader took a glyph: wakes who may now go on.
    void readerMovedOn() {
        if (helpersWaiting > 0 && (read % kBatch == 0 || read == units.size()))
            workArrived.wakeAll();
        if (orderedWaiting && read % kBatch == 0)
            orderedWoken.wakeAll();
    }
};

int renderWindow(int bitmapLength) {
    return qBound(kSmallestRenderWindow, kWindowBytes / qMax(1, bitmapLength), kLargestWindow);
}

GlyphStream::GlyphStream(std::shared_ptr<const UnitRendererFactory> renderers, QVector<int> units,
                         const GenerationControl &control, int window) {
    const int wanted =
        control.threads > 0 && fontsDrawInThreads() ? control.threads : renderThreadCount();
    const int threads = qMax(1, qMin(wanted, units.size()));
    // Without threads that may draw fonts, the reader renders everything in order itself.
    m_readerRenders = !fontsDrawInThreads() ? Reader::InOrder
                      : threads > 1         ? Reader::AnyOrder
                                            : Reader::None;
    m_state = std::make_shared<State>(std::move(renderers), std::move(units), control,
                                      m_readerRenders != Reader::AnyOrder,
                                      m_readerRenders == Reader::AnyOrder, window);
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
        m_state->workArrived.wakeAll();
        m_state->orderedWoken.wakeAll();
        // Helpers still queued behind other work find the stream stopped when they start.
        while (m_state->renderersRunning > 0)
            m_state->glyphStored.wait(&m_state->mutex);
    }
    if (m_orderedRenderer)
        m_orderedRenderer->wait();
}

// With the mutex held: the reader's glyph drawn by the reader itself, if it may draw one now.
bool GlyphStream::readerDraws() {
    State &state = *m_state;
    if (m_readerRenders == Reader::None)
        return false;
    if (m_readerRenders == Reader::InOrder) {
        const std::optional<int> index = state.claimOrdered();
        if (!index)
            return false;
        if (!m_renderer)
            m_renderer = state.renderers->makeRenderer();
        state.drawOrdered(*m_renderer, *index);
        return true;
    }
    std::optional<State::Claim> claim = state.claimAnyOrder();
    if (!claim)
        return false;
    if (!m_renderer)
        m_renderer = state.renderers->makeRenderer();
    state.mutex.unlock();
    std::optional<GlyphBitmap> glyph;
    try {
        glyph = State::draw(*m_renderer, *claim, state.units);
    } catch (...) {
        state.mutex.lock();
        throw;
    }
    state.mutex.lock();
    state.settle(std::move(*claim), std::move(glyph));
    return true;
}

GlyphBitmap GlyphStream::next() {
    State &state = *m_state;
    Q_ASSERT(m_position < state.units.size());
    std::optional<GlyphBitmap> glyph;
    {
        QMutexLocker lock(&state.mutex);
        std::optional<GlyphBitmap> &slot = state.window[size_t(m_position % state.windowSize)];
        while (!slot && !state.stopped()) {
            // The reader renders too, rather than wait for helpers the pool has not started.
            if (readerDraws())
                continue;
            // A cancel that came as its claim was refused: no renderer may be left to wake it.
            if (state.stopped())
                break;
            state.readerWaitsFor = qMin(m_position + kBatch, state.units.size()) - 1;
            state.readerWaiting = true;
            state.glyphStored.wait(&state.mutex);
            state.readerWaiting = false;
        }
        if (state.failure)
            std::rethrow_exception(state.failure);
        glyph.swap(slot);
        state.read = ++m_position;
        state.readerMovedOn();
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
