// Checks the direct FreeType path against Qt's path on every unit of a repertoire: each
// glyph (bytes, advance, diagnostics) is rendered both ways and compared. A unit the chosen
// face lacks goes the way a generation's ordered thread takes it, in list order: Qt's choice
// of fallback face asked first, and a plan drawn when one is made; Qt's layout of the same
// unit, on the same thread after it, is the reference (the face it chose, and its bytes). Every
// plan is drawn once more by a renderer of a thread of its own, as a generation's helpers draw
// them, against the same reference.
//   QT_QPA_PLATFORM=offscreen ./bench_directcheck [--font-file PATH] [--font FAMILY]
//       [--style STYLE] [--bold] [--size POINTS] [--cell WxH] [--units ascii|unicode]
// --time only renders with the fastest path and reports the time spent on each path and the
// faces that drew what the chosen face's character map does not give.
// --bold asks for a bold font whatever the face: Qt emboldens a face that is not bold.
// Prints whether the calibration kept the direct path, how many glyphs it drew, how many
// units were planned and every unit that differs; exits 1 when one does.
#include "render/fontrenderer.h"
#include "render/preparedfont.h"
#include "support/hostfaces.h"

#include <QElapsedTimer>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMap>
#include <QStringList>
#include <QThread>
#include <cstdio>

namespace {

QString optionText(const QStringList &arguments, const QString &name, const QString &fallback) {
    const int at = arguments.indexOf(name);
    return at > 0 && at + 1 < arguments.size() ? arguments.at(at + 1) : fallback;
}

QVector<int> unitsOf(const QString &name) {
    QVector<int> units;
    for (int unit = 33; unit <= 126; ++unit)
        units.append(unit);
    if (name == QLatin1String("unicode")) {
        for (int unit = 256; unit <= kHighestRenderableCode; ++unit)
            units.append(unit);
    }
    return units;
}

bool sameGlyph(const GlyphBitmap &a, const GlyphBitmap &b) {
    return a.bytes == b.bytes && a.advance == b.advance &&
           a.diagnostics.face == b.diagnostics.face &&
           a.diagnostics.faceStyle == b.diagnostics.faceStyle &&
           a.diagnostics.faceFile == b.diagnostics.faceFile &&
           a.diagnostics.blank == b.diagnostics.blank &&
           a.diagnostics.clipped == b.diagnostics.clipped;
}

// Where the time goes: the glyphs drawn directly and those Qt drew, and which faces drew the
// characters that the chosen face's character map does not give.
void timeEachPath(FontRenderer &fast, const QVector<int> &units) {
    QElapsedTimer timer;
    qint64 nanoseconds[2] = {0, 0};
    int counts[2] = {0, 0};
    QMap<QString, int> faces;
    for (const int unit : units) {
        const int drawnBefore = fast.directlyDrawn();
        timer.start();
        const GlyphBitmap glyph = fast.render(unit);
        const qint64 spent = timer.nsecsElapsed();
        const int direct = fast.directlyDrawn() > drawnBefore ? 1 : 0;
        nanoseconds[direct] += spent;
        ++counts[direct];
        quint32 index = 0;
        if (!fast.layout().takesShortcut(QChar(ushort(unit)), &index))
            ++faces[glyph.diagnostics.face + (glyph.diagnostics.blank ? " (blank)" : "")];
    }
    for (auto it = faces.cbegin(); it != faces.cend(); ++it)
        std::printf("  laid out, drawn with %s: %d\n", qPrintable(it.key()), it.value());
    std::printf("direct: %d glyphs, %.3f s; through Qt: %d glyphs, %.3f s\n", counts[1],
                nanoseconds[1] / 1e9, counts[0], nanoseconds[0] / 1e9);
}

// A plan, and Qt's glyph of its unit.
struct PlanToDraw {
    std::shared_ptr<const PlannedDrawing> plan;
    GlyphBitmap qt;
};

// The plans drawn by a renderer of a thread of their own, which made none of them and has
// loaded no fallback face, as a generation's helpers draw them: how many differ from Qt's
// glyphs (a plan the thread refuses goes back to the ordered thread, which drew it already).
int differencesElsewhere(const std::shared_ptr<const PreparedFont> &font,
                         const std::vector<PlanToDraw> &plans, int *drawn) {
    int differ = 0;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        FontRenderer elsewhere(font);
        for (const PlanToDraw &plan : plans) {
            GlyphBitmap glyph;
            if (!elsewhere.renderPlanned(*plan.plan, &glyph))
                continue;
            ++*drawn;
            differ += sameGlyph(glyph, plan.qt) ? 0 : 1;
        }
    }));
    thread->start();
    thread->wait();
    return differ;
}

// The unit as a generation's ordered thread draws it when it depends on history, with the
// plan drawn at once; as any thread draws it otherwise.
GlyphBitmap drawInOrder(FontRenderer &renderer, const FontRendererFactory &order, int unit,
                        int *historic, std::shared_ptr<const PlannedDrawing> *planned) {
    if (!order.dependsOnHistory(unit))
        return renderer.render(unit);
    ++*historic;
    OrderedGlyph drawn = renderer.renderInOrder(unit);
    if (drawn.glyph)
        return *drawn.glyph;
    *planned = drawn.plan;
    GlyphBitmap glyph;
    if (!renderer.renderPlanned(*drawn.plan, &glyph))
        glyph = renderer.drawPlanInOrder(*drawn.plan);
    return glyph;
}

} // namespace

int main(int argc, char *argv[]) {
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const QString file =
        optionText(arguments, QStringLiteral("--font-file"), HostFaces::notoSerifCjk.path());
    const int id = QFontDatabase::addApplicationFont(file);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
        std::fprintf(stderr, "bench_directcheck: cannot load %s\n", qPrintable(file));
        return 2;
    }
    RenderSettings settings;
    settings.glyphFont = QFont(optionText(arguments, QStringLiteral("--font"), families.first()));
    if (arguments.contains(QStringLiteral("--bold")))
        settings.glyphFont.setBold(true);
    if (arguments.contains(QStringLiteral("--style")))
        settings.glyphFont.setStyleName(optionText(arguments, QStringLiteral("--style"), {}));
    settings.fontPointSize = optionText(arguments, QStringLiteral("--size"), "24").toDouble();
    const QStringList cell = optionText(arguments, QStringLiteral("--cell"), "32x32").split('x');
    settings.glyphWidth = cell.value(0).toInt();
    settings.glyphHeight = cell.value(1).toInt();

    const auto fastest = prepareFont(settings, RenderPath::Fastest);
    FontRenderer fast(fastest);
    const QVector<int> units = unitsOf(optionText(arguments, QStringLiteral("--units"), "unicode"));
    if (arguments.contains(QStringLiteral("--time"))) {
        timeEachPath(fast, units);
        return 0;
    }
    FontRenderer qt(prepareFont(settings, RenderPath::QtOnly));
    const FontRendererFactory order(fastest);
    int differences = 0;
    int simple = 0;
    int historic = 0;
    int planned = 0;
    int plannedDiffer = 0;
    std::vector<PlanToDraw> plans;
    for (const int unit : units) {
        quint32 glyph = 0;
        simple += fast.layout().takesShortcut(QChar(ushort(unit)), &glyph) ? 1 : 0;
        std::shared_ptr<const PlannedDrawing> plan;
        const GlyphBitmap mine = drawInOrder(fast, order, unit, &historic, &plan);
        const bool wasPlanned = plan != nullptr;
        planned += wasPlanned ? 1 : 0;
        const GlyphBitmap theirs = qt.render(unit);
        if (plan)
            plans.push_back({plan, theirs});
        if (sameGlyph(mine, theirs))
            continue;
        plannedDiffer += wasPlanned ? 1 : 0;
        if (++differences <= 20)
            std::printf("  differs at U+%04X%s\n", unit, wasPlanned ? " (planned)" : "");
    }
    std::printf("fallback choice: of %d units the chosen face lacks, %d planned before "
                "drawing, %d of them disagree with Qt's layout\n",
                historic, planned, plannedDiffer);
    int drawnElsewhere = 0;
    const int differElsewhere = differencesElsewhere(fastest, plans, &drawnElsewhere);
    std::printf("plans drawn on another thread: %d, %d differ\n", drawnElsewhere, differElsewhere);
    differences += differElsewhere;
    std::printf("%s %s %.2f pt %dx%d: direct path %s; of %d glyphs, %d simple in the chosen "
                "face, %d drawn directly; %d differ\n",
                qPrintable(QFontInfo(settings.glyphFont).family()),
                qPrintable(QFontInfo(settings.glyphFont).styleName()), settings.fontPointSize,
                settings.glyphWidth, settings.glyphHeight,
                usesDirectPath(*fastest) ? "kept" : "not kept", int(units.size()), simple,
                fast.directlyDrawn(), differences);
    return differences ? 1 : 0;
}
