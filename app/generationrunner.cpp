#include "app/generationrunner.h"

#include "dialogs/dialogs.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <memory>
#include <new>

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

GenerationResult runGuarded(const Generation &generation, const GenerationControl &control) {
    try {
        return generation(control);
    } catch (const std::bad_alloc &) {
        GenerationResult result;
        result.status = GenerationStatus::OutOfMemory;
        return result;
    }
}

} // namespace

GenerationResult runWithProgress(QWidget *parent, const Generation &generation) {
    SharedProgress shared;
    GenerationControl control;
    control.cancel = &shared.cancel;
    control.progress = [&shared](int done, int total) {
        shared.total = total;
        shared.done = done;
    };
    GenerationResult result;
    const std::unique_ptr<QThread> thread(
        QThread::create([&] { result = runGuarded(generation, control); }));
    const std::unique_ptr<ProgressDialog> dialog = Dialogs::current().openProgress(
        parent, QCoreApplication::translate("Dialogs", "Gerando fonte"));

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
    if (!thread->isRunning() && !thread->isFinished()) {
        result.status = GenerationStatus::OutOfMemory;
        return result;
    }
    refresh.start();
    loop.exec();
    thread->wait();
    return result;
}
