#include "app/mainwindow.h"
#include "fontfile/generation.h"
#include "format/fontreader.h"
#include "format/textcomposer.h"
#include "support/fakedialogs.h"
#include "support/hostfaces.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

class TestPreview : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cellIsMagnifiedByTheLargestFittingFactor_data();
    void cellIsMagnifiedByTheLargestFittingFactor();
    void cellIsTheGlyphTheFileStores_data();
    void cellIsTheGlyphTheFileStores();
    void lineIsComposedFromTheFile_data();
    void lineIsComposedFromTheFile();
    void emptyPreviewIsABlackCell();
    void fontSizeChangeRedrawsAtTheNewSize();
    void fontDialogKeepsThePointSizeOfTheSizeBox();
    void cancelledFontDialogChangesNothing();
    void zeroPointSizeKeepsThePreviousSize();
    void noteMarksALackingOrClippedCharacter_data();
    void noteMarksALackingOrClippedCharacter();
    void noteMarksACharacterTheFileWillNotHold_data();
    void noteMarksACharacterTheFileWillNotHold();

private:
    QImage shown(const char *label = "ImageDisplay") const;
    int inkRows() const;
    QByteArray fileOfTheWindow(const QString &customText = QString()) const;
    void chooseFont(const QFont &font);

    QString dejaVu;
    FakeDialogs *dialogs = nullptr;
    MainWindow *window = nullptr;
};

void TestPreview::initTestCase() {
    REQUIRE_FACES(HostFaces::dejaVuSans);
    const int id = QFontDatabase::addApplicationFont(HostFaces::dejaVuSans.path());
    QVERIFY(id >= 0);
    dejaVu = QFontDatabase::applicationFontFamilies(id).first();
}

void TestPreview::init() {
    dialogs = new FakeDialogs;
    window = new MainWindow;
}

void TestPreview::cleanup() {
    delete window;
    delete dialogs;
}

namespace {

// The display's picture of levels, as a reference drawn with plain loops: each pixel a
// factor x factor square of gray level * 17, inside a one-pixel outline of its own colour.
QImage magnifiedView(const QImage &levels, int factor) {
    QImage view(levels.width() * factor + 2, levels.height() * factor + 2, QImage::Format_RGB32);
    view.fill(QColor(0x30, 0x8C, 0xC6));
    for (int y = 0; y < view.height() - 2; ++y) {
        for (int x = 0; x < view.width() - 2; ++x) {
            const int gray = levels.constScanLine(y / factor)[x / factor] * 17;
            view.setPixel(x + 1, y + 1, qRgb(gray, gray, gray));
        }
    }
    return view;
}

} // namespace

QImage TestPreview::shown(const char *label) const {
    return window->findChild<QLabel *>(QLatin1String(label))
        ->pixmap(Qt::ReturnByValue)
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The file "Gerar Fonte" would write now, made the way a generation makes it.
QByteArray TestPreview::fileOfTheWindow(const QString &customText) const {
    window->captureSettings();
    const Repertoire repertoire{!customText.isNull(), customText};
    const GenerationResult file =
        generateFontBytes(requestFrom(window->generationSettings(), repertoire));
    [&] { QVERIFY(file.ok()); }();
    return file.bytes;
}

// Rows of the cell with ink, inside the outline.
int TestPreview::inkRows() const {
    const QImage image = shown();
    int rows = 0;
    for (int y = 1; y < image.height() - 1; ++y) {
        for (int x = 1; x < image.width() - 1; ++x) {
            if (image.pixel(x, y) != 0xFF000000) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}

void TestPreview::chooseFont(const QFont &font) {
    dialogs->acceptFont = true;
    dialogs->chosenFont = font;
    QMetaObject::invokeMethod(window, "on_setFont_clicked");
}

// The view area is 441 x 231: a factor that fits it with the outline, at least 1.
void TestPreview::cellIsMagnifiedByTheLargestFittingFactor_data() {
    QTest::addColumn<QSize>("cell");
    QTest::addColumn<int>("factor");
    QTest::newRow("10 x 10") << QSize(10, 10) << 22;
    QTest::newRow("32 x 32, the default") << QSize(32, 32) << 7;
    QTest::newRow("10 x 50, the height bounds it") << QSize(10, 50) << 4;
    QTest::newRow("256 x 50, the width bounds it") << QSize(256, 50) << 1;
    QTest::newRow("256 x 256, larger than the area") << QSize(256, 256) << 1;
}

void TestPreview::cellIsMagnifiedByTheLargestFittingFactor() {
    QFETCH(QSize, cell);
    QFETCH(int, factor);
    window->findChild<QSpinBox *>(QStringLiteral("yWidth"))->setValue(cell.height());
    window->findChild<QSpinBox *>(QStringLiteral("xWidth"))->setValue(cell.width());
    const QImage image = shown();
    QCOMPARE(image.size(), cell * factor + QSize(2, 2));
    // The outline marks the cell's edge: its corners are not ink.
    QCOMPARE(image.pixel(0, 0), qRgb(0x30, 0x8C, 0xC6));
    QCOMPARE(image.pixel(image.width() - 1, image.height() - 1), qRgb(0x30, 0x8C, 0xC6));
}

void TestPreview::cellIsTheGlyphTheFileStores_data() {
    QTest::addColumn<int>("shift"); // of the "Subir:" box, set last
    QTest::addColumn<int>("bits");  // the bits box's item
    QTest::newRow("unshifted") << 0 << 4;
    QTest::newRow("raised 3") << 3 << 4;
    QTest::newRow("lowered 5") << -5 << 4;
    QTest::newRow("1 bit") << 0 << 1;
    QTest::newRow("2 bits, raised 2") << 2 << 2;
}

// The 16 levels the file stores, ink moved to column 0, not the first drawing pass; drawn
// with the shift the file is drawn with.
void TestPreview::cellIsTheGlyphTheFileStores() {
    QFETCH(int, shift);
    QFETCH(int, bits);
    chooseFont(QFont(dejaVu));
    window->findChild<QSpinBox *>(QStringLiteral("xWidth"))->setValue(40);
    window->findChild<QLineEdit *>(QStringLiteral("previewChar"))->setText(QStringLiteral("W"));
    auto *depth = window->findChild<QComboBox *>(QStringLiteral("PointType"));
    depth->setCurrentIndex(depth->findData(bits));
    window->findChild<QSpinBox *>(QStringLiteral("shiftUpBox"))->setValue(shift);
    const FontReader file(fileOfTheWindow());
    QCOMPARE(file.header().bitsPerPixel, bits);
    QCOMPARE(shown(), magnifiedView(file.glyphLevels('W'), 7));
}

void TestPreview::lineIsComposedFromTheFile_data() {
    QTest::addColumn<int>("encoding"); // item of codeType
    QTest::addColumn<QString>("customText");
    QTest::addColumn<QString>("sample"); // empty: the custom text's first line is shown
    QTest::addColumn<int>("shift");      // of the "Subir:" box, set after the sample
    QTest::newRow("ASCII, a typed sample") << 0 << QString() << "Ab 1" << 0;
    QTest::newRow("ASCII, lowered 6") << 0 << QString() << "Ag|" << -6;
    QTest::newRow("GB2312, a character the file lacks")
        << 1 << QString() << QStringLiteral("永é한") << 0;
    QTest::newRow("UNICODE custom text, its first line, raised 2")
        << 4 << QStringLiteral("Wo 永\nsecond line") << QString() << 2;
    QTest::newRow("GB2312 custom text, sparse, 1 bit")
        << -1 << QStringLiteral("Wo 永 和") << QString() << 0;
}

// What the window's line view shows is what composing the line from the whole file draws.
void TestPreview::lineIsComposedFromTheFile() {
    QFETCH(int, encoding);
    QFETCH(QString, customText);
    QFETCH(QString, sample);
    QFETCH(int, shift);
    chooseFont(QFont(dejaVu));
    if (encoding < 0) { // GB2312, 1 bit, a sparse index
        encoding = 1;
        auto *depth = window->findChild<QComboBox *>(QStringLiteral("PointType"));
        depth->setCurrentIndex(depth->findData(1));
        window->findChild<QCheckBox *>(QStringLiteral("userDefinedBox"))->setChecked(true);
        window->findChild<QCheckBox *>(QStringLiteral("sparseIndexBox"))->setChecked(true);
    }
    window->findChild<QComboBox *>(QStringLiteral("codeType"))->setCurrentIndex(encoding);
    if (!customText.isNull()) {
        window->findChild<QCheckBox *>(QStringLiteral("userDefinedBox"))->setChecked(true);
        window->findChild<QTextEdit *>(QStringLiteral("userDefinedText"))->setPlainText(customText);
    }
    auto *sampleText = window->findChild<QLineEdit *>(QStringLiteral("sampleText"));
    // Typed, as a user types it: typing a sample shows the line view.
    for (const QChar character : sample)
        QTest::sendKeyEvent(QTest::Click, sampleText, Qt::Key_unknown, character, Qt::NoModifier);
    if (sample.isEmpty())
        window->findChild<QToolButton *>(QStringLiteral("lineViewToggle"))->click();
    QTRY_VERIFY(!window->fileViewsPending());
    if (shift != 0) {
        // The shift alone must redraw the line.
        window->findChild<QSpinBox *>(QStringLiteral("shiftUpBox"))->setValue(shift);
        QTRY_VERIFY(!window->fileViewsPending());
    }
    QVERIFY(window->findChild<QWidget *>(QStringLiteral("lineArea"))->isVisibleTo(window));

    const QString line = sample.isEmpty() ? customText.section(QLatin1Char('\n'), 0, 0) : sample;
    const ComposedText composed = composeText(FontReader(fileOfTheWindow(customText)), line);
    const QSize size = composed.levels.size();
    const int factor = qMax(1, qMin(439 / size.width(), 229 / size.height()));
    QCOMPARE(shown("lineDisplay"), magnifiedView(composed.levels, factor));
    const QString note = window->findChild<QLabel *>(QStringLiteral("lineNote"))->text();
    QCOMPARE(note.isEmpty(), composed.missing.isEmpty());
}

void TestPreview::emptyPreviewIsABlackCell() {
    window->findChild<QSpinBox *>(QStringLiteral("xWidth"))->setValue(20);
    window->findChild<QLineEdit *>(QStringLiteral("previewChar"))->clear();
    QImage black(20, 32, QImage::Format_Grayscale8);
    black.fill(0);
    QCOMPARE(shown(), magnifiedView(black, 7));
}

void TestPreview::fontSizeChangeRedrawsAtTheNewSize() {
    chooseFont(QFont(dejaVu));
    window->findChild<QLineEdit *>(QStringLiteral("previewChar"))->setText(QStringLiteral("|"));
    const int rowsAt24 = inkRows();
    window->findChild<QDoubleSpinBox *>(QStringLiteral("fontSize"))->setValue(12.0);
    QVERIFY2(inkRows() < rowsAt24, "a smaller size draws a shorter bar");
    QCOMPARE(window->generationSettings().glyphFont.pointSizeF(), 12.0);
}

void TestPreview::fontDialogKeepsThePointSizeOfTheSizeBox() {
    QFont big(dejaVu);
    big.setPointSizeF(72.0);
    chooseFont(big);
    QCOMPARE(dialogs->calls.last().title, QStringLiteral("Prop. do Texto"));
    QCOMPARE(dialogs->calls.last().parent, window);
    QCOMPARE(window->generationSettings().glyphFont.family(), dejaVu);
    QCOMPARE(window->generationSettings().glyphFont.pointSizeF(), 24.0);
    QCOMPARE(dialogs->lastInitialFont.family(), QFontInfo(QFont(QStringLiteral("宋体"))).family());
    window->findChild<QLineEdit *>(QStringLiteral("previewChar"))->setText(QStringLiteral("W"));
    QCOMPARE(shown(), magnifiedView(FontReader(fileOfTheWindow()).glyphLevels('W'), 7));
}

void TestPreview::cancelledFontDialogChangesNothing() {
    const QImage before = shown();
    const QFont fontBefore = window->generationSettings().glyphFont;
    dialogs->acceptFont = false;
    dialogs->chosenFont = QFont(dejaVu);
    QMetaObject::invokeMethod(window, "on_setFont_clicked");
    QCOMPARE(dialogs->count(QStringLiteral("font")), 1);
    QCOMPARE(dialogs->lastInitialFont.family(), QFontInfo(fontBefore).family());
    QCOMPARE(dialogs->lastInitialFont.pointSizeF(), fontBefore.pointSizeF());
    QCOMPARE(window->generationSettings().glyphFont, fontBefore);
    QCOMPARE(shown(), before);
}

void TestPreview::zeroPointSizeKeepsThePreviousSize() {
    chooseFont(QFont(dejaVu));
    const QImage before = shown();
    window->findChild<QDoubleSpinBox *>(QStringLiteral("fontSize"))->setValue(0.0);
    QCOMPARE(window->generationSettings().glyphFont.pointSizeF(), 24.0);
    QCOMPARE(shown(), before);
}

void TestPreview::noteMarksALackingOrClippedCharacter_data() {
    QTest::addColumn<QString>("character");
    QTest::addColumn<double>("points");
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("note");
    const QString lacks = QStringLiteral("A fonte escolhida nao tem este caractere");
    const QString clipped = QStringLiteral("Cortado pela celula");
    QTest::newRow("a letter of the face") << "A" << 24.0 << 32 << QString();
    QTest::newRow("an ideograph the face lacks") << QStringLiteral("永") << 12.0 << 64 << lacks;
    QTest::newRow("too large for the cell") << "W" << 40.0 << 16 << clipped;
    QTest::newRow("both") << QStringLiteral("永") << 40.0 << 16 << lacks + "; " + clipped;
    QTest::newRow("a space") << " " << 24.0 << 32 << QString();
    QTest::newRow("nothing") << QString() << 24.0 << 32 << QString();
}

// Under the cell, inside the "Ver" group; a later character without fault clears it.
void TestPreview::noteMarksALackingOrClippedCharacter() {
    QFETCH(QString, character);
    QFETCH(double, points);
    QFETCH(int, cell);
    QFETCH(QString, note);
    chooseFont(QFont(dejaVu));
    // A file that holds every character of the table.
    window->findChild<QComboBox *>(QStringLiteral("codeType"))->setCurrentText("UNICODE");
    auto *previewChar = window->findChild<QLineEdit *>(QStringLiteral("previewChar"));
    auto *label = window->findChild<QLabel *>(QStringLiteral("cellNote"));
    QVERIFY(QRect(0, 0, 461, 300).contains(label->geometry()));
    QVERIFY(!label->geometry().intersects(QRect(10, 20, 441, 261)));
    previewChar->setText(QStringLiteral("永"));
    QVERIFY(!label->text().isEmpty());
    window->findChild<QDoubleSpinBox *>(QStringLiteral("fontSize"))->setValue(points);
    window->findChild<QSpinBox *>(QStringLiteral("xWidth"))->setValue(cell);
    window->findChild<QSpinBox *>(QStringLiteral("yWidth"))->setValue(cell);
    previewChar->setText(character);
    QTRY_VERIFY(!window->fileViewsPending());
    QCOMPARE(label->text(), note);
}

void TestPreview::noteMarksACharacterTheFileWillNotHold_data() {
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QString>("customText"); // null: the code space
    QTest::addColumn<QString>("character");
    QTest::addColumn<bool>("noted");
    QTest::newRow("永 in ASCII") << "ASCII" << QString() << QStringLiteral("永") << true;
    QTest::newRow("a letter in ASCII") << "ASCII" << QString() << "A" << false;
    QTest::newRow("a space in ASCII") << "ASCII" << QString() << " " << false;
    QTest::newRow("永 in GB2312") << "GB2312" << QString() << QStringLiteral("永") << false;
    QTest::newRow("永 in a custom set without it") << "GB2312"
                                                   << "abc" << QStringLiteral("永") << true;
    QTest::newRow("永 in a custom set with it")
        << "GB2312" << QStringLiteral("a永") << QStringLiteral("永") << false;
    QTest::newRow("a refused custom set in ASCII: no file to tell of")
        << "ASCII"
        << "abc" << QStringLiteral("永") << false;
}

// The line view's note for a character without a glyph, under the cell too, once the file
// views have worked out the file.
void TestPreview::noteMarksACharacterTheFileWillNotHold() {
    QFETCH(QString, encoding);
    QFETCH(QString, customText);
    QFETCH(QString, character);
    QFETCH(bool, noted);
    window->findChild<QComboBox *>(QStringLiteral("codeType"))->setCurrentText(encoding);
    if (!customText.isNull()) {
        window->findChild<QCheckBox *>(QStringLiteral("userDefinedBox"))->setChecked(true);
        window->findChild<QTextEdit *>(QStringLiteral("userDefinedText"))->setPlainText(customText);
    }
    window->findChild<QLineEdit *>(QStringLiteral("previewChar"))->setText(character);
    QTRY_VERIFY(!window->fileViewsPending());
    // First, before what drawing the character found.
    const QString note = window->findChild<QLabel *>(QStringLiteral("cellNote"))->text();
    QVERIFY2(note.startsWith(QStringLiteral("Sem glifo no arquivo")) == noted, qPrintable(note));
    QCOMPARE(note.contains(QStringLiteral("Sem glifo")), noted);
}

QTEST_MAIN(TestPreview)
#include "tst_preview.moc"
