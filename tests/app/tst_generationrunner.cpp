#include "app/generationrunner.h"
#include "support/fakedialogs.h"

#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <atomic>
#include <new>

// A generation on a thread of its own under the progress dialog: stand-in generations that
// report progress and wait, so the test sees the event loop and the dialog at work.
namespace {

constexpr int kPatienceMs = 20000;

// Reports progress until told to end or cancelled, or it has waited too long.
GenerationResult reportUntil(const GenerationControl &control, const std::atomic<bool> &end) {
    QElapsedTimer waited;
    waited.start();
    for (int done = 1; !end && !control.cancelled() && waited.elapsed() < kPatienceMs; ++done) {
        control.progress(done, 1000);
        QThread::msleep(5);
    }
    GenerationResult result;
    if (control.cancelled())
        result.status = GenerationStatus::Cancelled;
    return result;
}

} // namespace

class TestGenerationRunner : public QObject {
    Q_OBJECT

private slots:
    void eventLoopServesWhileItRuns();
    void cancelInTheDialogStopsIt();
    void outOfMemoryIsAResult();
};

void TestGenerationRunner::eventLoopServesWhileItRuns() {
    FakeDialogs dialogs;
    QWidget parent;
    // Timers of the window's thread fire while the generation runs; the second ends it, after
    // the dialog has had time to show some progress.
    std::atomic<bool> timerFired{false};
    std::atomic<bool> end{false};
    QTimer::singleShot(0, [&] { timerFired = true; });
    QTimer::singleShot(300, [&] { end = true; });
    const GenerationResult result = runWithProgress(
        &parent, [&](const GenerationControl &control) { return reportUntil(control, end); });
    QVERIFY(timerFired);
    QVERIFY(end);
    QCOMPARE(result.status, GenerationStatus::Generated);
    QCOMPARE(dialogs.count(QStringLiteral("progress")), 1);
    QCOMPARE(dialogs.calls.last().title, QStringLiteral("Gerando fonte"));
    QVERIFY(!dialogs.progressReports.isEmpty());
    QCOMPARE(dialogs.progressReports.last().second, 1000);
}

void TestGenerationRunner::cancelInTheDialogStopsIt() {
    FakeDialogs dialogs;
    dialogs.cancelOnProgress = true;
    QWidget parent;
    const std::atomic<bool> never{false};
    QElapsedTimer took;
    took.start();
    const GenerationResult result = runWithProgress(
        &parent, [&](const GenerationControl &control) { return reportUntil(control, never); });
    QCOMPARE(result.status, GenerationStatus::Cancelled);
    QVERIFY(took.elapsed() < kPatienceMs);
}

void TestGenerationRunner::outOfMemoryIsAResult() {
    FakeDialogs dialogs;
    QWidget parent;
    const GenerationResult result = runWithProgress(
        &parent, [](const GenerationControl &) -> GenerationResult { throw std::bad_alloc(); });
    QCOMPARE(result.status, GenerationStatus::OutOfMemory);
}

QTEST_MAIN(TestGenerationRunner)
#include "tst_generationrunner.moc"
