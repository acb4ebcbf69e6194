#include "app/generationrunner.h"

#include "base/outofmemory.h"
#include "dialogs/dialogs.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <memory>

namespace {

// How often the dialog shows the count and is asked whether to cancel: often enough that
// Cancel stops the work well within a second.
constexpr int kRefreshIntervalMs = 50;

// Progress as the generating thread reports it, read by the window's thread.
struct SharedProgress {
    std::atomic<int> done{0};
    std::atomic<int> total{0};
    std::atomic<bool> cancel{false};
};

} // namespace

Result<void> runWithProgress(QWidget *parent, const QString &title, const ControlledWork &work) {
    SharedProgress shared;
    GenerationControl control;
    control.cancel = &shared.cancel;
    control.progress = [&shared](int done, int total) {
        shared.total = total;
        shared.done = done;
    };
    Result<void> ran = outOfMemory();
    const std::unique_ptr<QThread> thread(
        QThread::create([&] { ran = unlessOutOfMemory([&] { work(control); }); }));
    const std::unique_ptr<ProgressDialog> dialog = Dialogs::current().openProgress(parent, title);

    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    QTimer refresh;
    refresh.setInterval(kRefreshIntervalMs);
    QObject::connect(&refresh, &QTimer::timeout, [&] {
        dialog->setProgress(shared.done, shared.total);
        if (dialog->wasCancelled())
            shared.cancel = true;
    });
    thread->start();
    // A thread the system could not create never finishes: there is nothing to wait for.
    if (!thread->isRunning() && !thread->isFinished())
        return outOfMemory();
    refresh.start();
    loop.exec();
    thread->wait();
    return ran;
}

GenerationResult runWithProgress(QWidget *parent, const Generation &generation) {
    GenerationResult result;
    const Result<void> ran =
        runWithProgress(parent, QCoreApplication::translate("Dialogs", "Gerando fonte"),
                        [&](const GenerationControl &control) { result = generation(control); });
    // The generation says itself when it ran out of memory; this is for a thread that could
    // not be started, or work around it that ran out.
    if (!ran)
        result = outOfMemoryGeneration();
    return result;
}
