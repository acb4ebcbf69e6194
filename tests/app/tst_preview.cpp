#include "app/mainwindow.h"
#include "render/singleglyph.h"
#include "support/fakedialogs.h"

#include <QDoubleSpinBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QtTest>

class TestPreview : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void labelCentresTheCell_data();
    void labelCentresTheCell();
    void emptyPreviewIsABlackCell();
    void fontSizeChangeRedrawsAtTheNewSize();
    void fontDialogKeepsThePointSizeOfTheSizeBox();
    void cancelledFontDialogChangesNothing();
    void zeroPointSizeKeepsThePreviousSize();
    void noteMarksALackingOrClippedCharacter_data();
    void noteMarksALackingOrClippedCharacter();

private:
    QImage shown() const;
    int inkRows() const;
    void chooseFont(const QFont &font);

    QString dejaVu;
    FakeDialogs *dialogs = nullptr;
    MainWindow *window = nullptr;
};

void TestPreview::initTestCase() {
    const int id = QFontDatabase::addApplicationFont(
        QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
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

QImage TestPreview::shown() const {
    return window->findChild<QLabel *>(QStringLiteral("ImageDisplay"))
        ->pixmap(Qt::ReturnByValue)
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

int TestPreview::inkRows() const {
    const QImage image = shown();
    int rows = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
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

void TestPreview::labelCentresTheCell_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("10") << 10 << QRect(225, 20, 225, 261);
    QTest::newRow("32") << 32 << QRect(214, 20, 236, 261);
    QTest::newRow("256") << 256 << QRect(102, 20, 348, 261);
}

void TestPreview::labelCentresTheCell() {
    QFETCH(int, width);
    QFETCH(QRect, geometry);
    window->findChild<QSpinBox *>(QStringLiteral("yWidth"))->setValue(50);
    window->findChild<QSpinBox *>(QStringLiteral("xWidth"))->setValue(width);
    QCOMPARE(window->findChild<QLabel *>(QStringLiteral("ImageDisplay"))->geometry(), geometry);
    QCOMPARE(shown().size(), QSize(width, 50));
}

void TestPreview::emptyPreviewIsABlackCell() {
    window->findChild<QSpinBox *>(QStringLiteral("xWidth"))->setValue(20);
    window->findChild<QLineEdit *>(QStringLiteral("previewChar"))->clear();
    const QImage image = shown();
    QCOMPARE(image.size(), QSize(20, 32));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            QCOMPARE(image.pixel(x, y), 0xFF000000u);
    }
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
    RenderSettings at24;
    at24.glyphFont = QFont(dejaVu);
    QCOMPARE(shown(), drawCell(at24, QStringLiteral("永")).convertToFormat(QImage::Format_RGB32));
}

void TestPreview::cancelledFontDialogChangesNothing() {
    const QImage before = shown();
    const QFont fontBefore = window->generationSettings().glyphFont;
    dialogs->acceptFont = false;
    dialogs->chosenFont = QFont(dejaVu);
    QMetaObject::invokeMethod(window, "on_setFont_clicked");
    QCOMPARE(dialogs->count(QStringLiteral("font")), 1);
    QCOMPARE(dialogs->lastInitialFont, fontBefore);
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
    auto *previewChar = window->findChild<QLineEdit *>(QStringLiteral("previewChar"));
    auto *label = window->findChild<QLabel *>(QStringLiteral("previewNote"));
    QVERIFY(QRect(0, 0, 461, 300).contains(label->geometry()));
    QVERIFY(!label->geometry().intersects(QRect(10, 20, 441, 261)));
    previewChar->setText(QStringLiteral("永"));
    QVERIFY(!label->text().isEmpty());
    window->findChild<QDoubleSpinBox *>(QStringLiteral("fontSize"))->setValue(points);
    window->findChild<QSpinBox *>(QStringLiteral("xWidth"))->setValue(cell);
    window->findChild<QSpinBox *>(QStringLiteral("yWidth"))->setValue(cell);
    previewChar->setText(character);
    QCOMPARE(label->text(), note);
}

QTEST_MAIN(TestPreview)
#include "tst_preview.moc"
