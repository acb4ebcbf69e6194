// Start-up cost of the windows: how long constructing each takes, over a few runs.
// Run it as the program would be run, e.g. QT_QPA_PLATFORM=offscreen ./bench_startup.
#include "app/mainwindow.h"
#include "picker/specialchar.h"
#include "render/defaultfont.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

constexpr int repetitions = 6;

// Times construction alone; destruction is measured apart, since start-up pays only the
// former. The first run is what a real start-up costs (cold allocator and font caches); the
// later ones show the work itself.
void measure(const char *what, const std::function<QWidget *()> &construct) {
    std::vector<qint64> built;
    std::vector<qint64> destroyed;
    for (int run = 0; run < repetitions; ++run) {
        QElapsedTimer timer;
        timer.start();
        QWidget *widget = construct();
        built.push_back(timer.elapsed());
        timer.restart();
        delete widget;
        destroyed.push_back(timer.elapsed());
    }
    const qint64 first = built.front();
    std::sort(built.begin() + 1, built.end());
    std::sort(destroyed.begin(), destroyed.end());
    QTextStream out(stdout);
    out << what << ": construct first " << first << " ms, then min " << built[1] << " ms, median "
        << built[1 + (repetitions - 1) / 2] << " ms; destroy median " << destroyed[repetitions / 2]
        << " ms\n";
}

} // namespace

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    installDefaultFontSubstitutions();
    // The main window first: its first construction is what starting the program costs,
    // picker grid included.
    measure("MainWindow", [] { return new MainWindow; });
    measure("SpecialChar", [] { return new SpecialChar; });
    return 0;
}
