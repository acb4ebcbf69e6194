#include "render/defaultfont.h"
#include "render/singleglyph.h"
#include "support/hostfaces.h"

#include <QFontInfo>
#include <QtTest>

class TestDefaultFont : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyNameOfTheDefaultFamilyResolvesToUMing_data();
    void everyNameOfTheDefaultFamilyResolvesToUMing();
    void defaultIdeographFitsTheDefaultCell();
    void secondCallKeepsTheSameSubstitutes();
};

void TestDefaultFont::initTestCase() {
    REQUIRE_FACES(HostFaces::uming);
    QCOMPARE(installDefaultFontSubstitutions(),
             QStringList({QStringLiteral("AR PL UMing CN"), QStringLiteral("Noto Serif CJK SC")}));
}

void TestDefaultFont::everyNameOfTheDefaultFamilyResolvesToUMing_data() {
    QTest::addColumn<QString>("family");
    for (const char *name : {"宋体", "SimSun", "新宋体", "NSimSun"})
        QTest::newRow(name) << QString::fromUtf8(name);
}

void TestDefaultFont::everyNameOfTheDefaultFamilyResolvesToUMing() {
    QFETCH(QString, family);
    QCOMPARE(QFontInfo(QFont(family)).family(), QStringLiteral("AR PL UMing CN"));
}

void TestDefaultFont::defaultIdeographFitsTheDefaultCell() {
    // The default family at 24 points, drawn into a cell taller than the default 32 x 32:
    // all of the ideograph's ink lies within the first 32 rows, so the default cell cuts
    // nothing off.
    RenderSettings settings;
    settings.glyphFont = QFont(defaultFontFamily());
    settings.glyphHeight = 48;
    const QImage cell = renderGlyph(settings, QStringLiteral("永")).image;
    int lowestInkRow = -1;
    for (int y = 0; y < cell.height(); ++y) {
        for (int x = 0; x < cell.width(); ++x) {
            if (cell.pixel(x, y) != 0xFF000000)
                lowestInkRow = y;
        }
    }
    QVERIFY(lowestInkRow > 16);
    QVERIFY2(lowestInkRow < 32, qPrintable(QString::number(lowestInkRow)));
}

void TestDefaultFont::secondCallKeepsTheSameSubstitutes() {
    installDefaultFontSubstitutions();
    const QStringList substitutes = QFont::substitutes(QStringLiteral("SimSun"));
    QCOMPARE(substitutes.size(), 2);
    QCOMPARE(substitutes.first().toLower(), QStringLiteral("ar pl uming cn"));
}

QTEST_MAIN(TestDefaultFont)
#include "tst_defaultfont.moc"
