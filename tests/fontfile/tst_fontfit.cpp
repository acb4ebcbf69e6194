#include "generatedfonts.h"

#include "fontfile/fontfit.h"
#include "text/characterkinds.h"

#include <QtTest>

namespace {

// A recipe at 12 points: a fit's answer must not depend on the size it starts from.
FontRecipe fitCase(const QString &fontPath, const QString &encoding, const QString &customText,
                   int width, int height) {
    FontRecipe recipe;
    recipe.fontPath = fontPath;
    recipe.encoding = encoding;
    recipe.customText = customText;
    recipe.width = width;
    recipe.height = height;
    recipe.pointSize = 12;
    return recipe;
}

// What a generation at the size and shift reports clipped among the characters it checks:
// the fit's answer is judged by the generation, not by the fit's own drawings.
int clippedAt(GenerationRequest request, double points, int shiftUp) {
    request.render.fontPointSize = points;
    request.render.shiftUp = shiftUp;
    request.render.glyphFont.setPointSizeF(points);
    const GenerationResult result = generateFontBytes(request);
    int clipped = 0;
    for (const GlyphReport &glyph : result.glyphs)
        clipped += glyph.clipped && glyph.isCharacter && !isInvisibleByDesign(glyph.unit);
    return clipped;
}

const QString kUming = HostFaces::uming.path();
const QString kWenQuanYi = HostFaces::wenQuanYiZenHei.path();

} // namespace

Q_DECLARE_METATYPE(FontRecipe)

class TestFontFit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void largestSizeAndNearestShift_data();
    void largestSizeAndNearestShift();
    void unitsToFitAreThoseTheReportChecks();
    void nothingToFit();
    void aCheckThatDisagreesMovesTheSearchOn();
    void cancelled();
};

void TestFontFit::initTestCase() {
    REQUIRE_FACES(HostFaces::dejaVuSans, HostFaces::uming, HostFaces::wenQuanYiZenHei);
}

void TestFontFit::largestSizeAndNearestShift_data() {
    QTest::addColumn<FontRecipe>("fit");
    const QString ascii = QStringLiteral("ASCII");
    QTest::newRow("ASCII 16x16") << fitCase(HostFaces::dejaVuSans.path(), ascii, QString(), 16, 16);
    QTest::newRow("ASCII in a low, wide cell")
        << fitCase(HostFaces::dejaVuSans.path(), ascii, QString(), 40, 12);
    QTest::newRow("ASCII in a narrow cell")
        << fitCase(HostFaces::dejaVuSans.path(), ascii, QString(), 10, 40);
    QTest::newRow("ideographs and tall symbols")
        << fitCase(kUming, QStringLiteral("GBK"), QStringLiteral("永中国|_‖"), 16, 16);
    QTest::newRow("ideographs only, a face that sets them low")
        << fitCase(kWenQuanYi, QStringLiteral("UNICODE"), QStringLiteral("中国字体永"), 16, 16);
}

// Nothing clipped at the size and shift found; at the next size up something is, at every
// shift; and every shift nearer 0 clips something at the size found.
void TestFontFit::largestSizeAndNearestShift() {
    QFETCH(FontRecipe, fit);
    const GenerationRequest request = requestFor(fit);
    const FitOutcome outcome = fitToCell(request.render, unitsToFit(request));
    QCOMPARE(int(outcome.status), int(FitStatus::Fitted));
    const double points = outcome.fit.pointSize;
    const int shift = outcome.fit.shiftUp;
    QCOMPARE(points / kFitStep, std::round(points / kFitStep));
    QCOMPARE(clippedAt(request, points, shift), 0);
    for (int nearer = 0; nearer != shift; nearer += shift > 0 ? 1 : -1)
        QVERIFY2(clippedAt(request, points, nearer) > 0, qPrintable(QString::number(nearer)));
    for (int any = -2 * fit.height; any <= 2 * fit.height; ++any)
        QVERIFY2(clippedAt(request, points + kFitStep, any) > 0, qPrintable(QString::number(any)));
}

void TestFontFit::unitsToFitAreThoseTheReportChecks() {
    // GB2312's characters but the ideographic space; its private-use codes are no characters.
    const QVector<int> gb2312 =
        unitsToFit(requestFor(fitCase(kUming, QStringLiteral("GB2312"), QString(), 16, 16)));
    QCOMPARE(gb2312.size(), 7571);
    QVERIFY(!gb2312.contains(0x3000));
    QVERIFY(gb2312.contains(0x554A));
    QCOMPARE(unitsToFit(QStringLiteral("a \n\tb\u3000a\U0001F600")), (QVector<int>{'a', 'b'}));
}

void TestFontFit::nothingToFit() {
    const GenerationRequest spaces =
        requestFor(fitCase(kUming, QStringLiteral("UNICODE"), QStringLiteral(" \u3000\n"), 16, 16));
    QCOMPARE(int(fitToCell(spaces.render, unitsToFit(spaces)).status),
             int(FitStatus::NothingToFit));
}

// A check that reports clipped a unit the drawings found whole (a set this small is drawn
// whole): the search gives that size up and settles on a smaller one, which the check passes.
void TestFontFit::aCheckThatDisagreesMovesTheSearchOn() {
    const GenerationRequest request = requestFor(fitCase(
        HostFaces::dejaVuSans.path(), QStringLiteral("UNICODE"), QStringLiteral("AWg|"), 16, 16));
    const QVector<int> units = unitsToFit(request);
    QVector<double> checked;
    const FitOutcome outcome = fitToCell(request.render, units, [&](const RenderSettings &render) {
        checked << render.fontPointSize;
        return checked.size() == 1 ? QVector<int>{'W'} : QVector<int>();
    });
    QCOMPARE(int(outcome.status), int(FitStatus::Fitted));
    QCOMPARE(checked.size(), 2);
    QVERIFY(checked.at(1) < checked.at(0));
    QCOMPARE(outcome.fit.pointSize, checked.at(1));
}

void TestFontFit::cancelled() {
    const GenerationRequest request = requestFor(
        fitCase(HostFaces::dejaVuSans.path(), QStringLiteral("ASCII"), QString(), 16, 16));
    const std::atomic<bool> cancel{true};
    GenerationControl control;
    control.cancel = &cancel;
    QCOMPARE(int(fitToCell(request.render, unitsToFit(request), control).status),
             int(FitStatus::Cancelled));
}

QTEST_MAIN(TestFontFit)
#include "tst_fontfit.moc"
