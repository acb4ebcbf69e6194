#include "app/mainwindow.h"
#include "picker/specialchar.h"
#include "support/fakedialogs.h"
#include "text/charactersets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QtTest>

class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void startsWithTheDefaultWindow();
    void startsWithTheDefaultControls();
    void controlTexts_data();
    void controlTexts();
    void startsWithCapturedSettings();
    void captureSettingsMapsEncodings_data();
    void captureSettingsMapsEncodings();
    void captureSettingsTakesExtremesAsTheyStand();
    void checkCustomEncoding_data();
    void checkCustomEncoding();
    void insertCharInsertsAtTheCursor();
    void insertCharReplacesTheSelection();
    void addShowsOneDialog();
    void charSetAppendsWhatTheTextLacks();

private:
    FakeDialogs dialogs;
};

template <typename Widget> Widget *child(MainWindow &window, const char *name) {
    auto *widget = window.findChild<Widget *>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no child %s", name);
    return widget;
}

void TestMainWindow::startsWithTheDefaultWindow() {
    MainWindow window;
    QCOMPARE(window.windowTitle(), QStringLiteral("Orvik Font"));
    QCOMPARE(window.size(), QSize(759, 619));
    const Qt::WindowFlags flags = window.windowFlags();
    QVERIFY(flags & Qt::Dialog);
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
}

void TestMainWindow::startsWithTheDefaultControls() {
    MainWindow window;
    auto *codeType = child<QComboBox>(window, "codeType");
    QCOMPARE(codeType->currentIndex(), 0);
    QCOMPARE(codeType->currentText(), QStringLiteral("ASCII"));
    QCOMPARE(codeType->count(), 5);
    QCOMPARE(codeType->itemText(4), QStringLiteral("UNICODE"));
    for (const char *name : {"xWidth", "yWidth"}) {
        auto *box = child<QSpinBox>(window, name);
        QCOMPARE(box->value(), 32);
        QCOMPARE(box->minimum(), 10);
        QCOMPARE(box->maximum(), 256);
    }
    auto *fontSize = child<QDoubleSpinBox>(window, "fontSize");
    QCOMPARE(fontSize->value(), 24.0);
    QCOMPARE(fontSize->minimum(), 0.0);
    QCOMPARE(fontSize->maximum(), 255.99);
    QCOMPARE(fontSize->decimals(), 2);
    QCOMPARE(fontSize->singleStep(), 1.0);
    QVERIFY(!child<QCheckBox>(window, "userDefinedBox")->isChecked());
    QVERIFY(child<QTextEdit>(window, "userDefinedText")->toPlainText().isEmpty());
    auto *previewChar = child<QLineEdit>(window, "previewChar");
    QCOMPARE(previewChar->text(), QStringLiteral("永"));
    QCOMPARE(previewChar->maxLength(), 1);
    // The bits box makes the file: it starts at the 4 bits every file had before it.
    QCOMPARE(child<QComboBox>(window, "PointType")->currentText(), QStringLiteral("4bit"));
    QCOMPARE(child<QComboBox>(window, "PointType")->currentData().toInt(), 4);
    QVERIFY(!child<QCheckBox>(window, "sparseIndexBox")->isChecked());
    QVERIFY(!child<QCheckBox>(window, "sparseIndexBox")->isEnabled());
    QCOMPARE(child<QComboBox>(window, "alignType")->currentText(), QStringLiteral("Esq."));
    // The first refresh ran inside the constructor: the preview already holds the cell.
    auto *image = child<QLabel>(window, "ImageDisplay");
    QCOMPARE(image->pixmap(Qt::ReturnByValue).size(), QSize(32 * 7 + 2, 32 * 7 + 2));
    QCOMPARE(child<QPushButton>(window, "creatFont")->geometry(), QRect(490, 520, 251, 41));
    QCOMPARE(child<QTextEdit>(window, "userDefinedText")->font().pointSize(), 14);
    QCOMPARE(window.findChildren<SpecialChar *>().size(), 1);
    QVERIFY(!window.findChild<SpecialChar *>()->isVisible());
}

void TestMainWindow::controlTexts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    const QList<QPair<const char *, const char *>> texts = {
        {"groupBox", "Ver"},
        {"groupBox_2", "Tamanho"},
        {"groupBox_3", "Codificacao"},
        {"groupBox_4", "Visualizar"},
        {"groupBox_5", "Config. Texto"},
        {"groupBox_6", "Font"},
        {"label_6", " x"},
        {"label_7", " y"},
        {"label_8", "Tam. Fonte:"},
        {"userDefinedBox", "Texto Custom"},
        {"addChar", "Add"},
        {"openFile", "Abrir Arq."},
        {"saveFile", "Salvar Arquivo"},
        {"setFont", "Def. Fonte"},
        {"creatFont", "Gerar Fonte"},
    };
    for (const auto &entry : texts)
        QTest::newRow(entry.first)
            << QString::fromLatin1(entry.first) << QString::fromUtf8(entry.second);
}

void TestMainWindow::controlTexts() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    MainWindow window;
    QObject *control = window.findChild<QObject *>(name);
    QVERIFY(control);
    if (auto *group = qobject_cast<QGroupBox *>(control))
        QCOMPARE(group->title(), text);
    else
        QCOMPARE(control->property("text").toString(), text);
}

void TestMainWindow::startsWithCapturedSettings() {
    MainWindow window;
    const GenerationSettings &settings = window.generationSettings();
    QCOMPARE(settings.codeClass, 0);
    QCOMPARE(settings.encodingId, 0);
    QCOMPARE(settings.bitsPerPixel, 4);
    QCOMPARE(settings.fontPointSize, 24.0);
    QCOMPARE(settings.glyphWidth, 32);
    QCOMPARE(settings.glyphHeight, 32);
    QCOMPARE(settings.headerConst17, 128);
    QCOMPARE(settings.headerConst18, 0);
    QCOMPARE(settings.headerConst22, 1);
    QCOMPARE(settings.glyphFont.family(), QStringLiteral("宋体"));
    QCOMPARE(settings.glyphFont.pointSizeF(), 24.0);
    QVERIFY(settings.customChars.isEmpty());
}

void TestMainWindow::captureSettingsMapsEncodings_data() {
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<int>("codeClass");
    QTest::addColumn<int>("encodingId");
    QTest::newRow("ASCII") << "ASCII" << 0 << 0;
    QTest::newRow("GB2312") << "GB2312" << 2 << 1;
    QTest::newRow("GBK") << "GBK" << 2 << 2;
    QTest::newRow("SJIS") << "SJIS" << 2 << 3;
    QTest::newRow("UNICODE") << "UNICODE" << 1 << 4;
}

void TestMainWindow::captureSettingsMapsEncodings() {
    QFETCH(QString, encoding);
    QFETCH(int, codeClass);
    QFETCH(int, encodingId);
    MainWindow window;
    auto *codeType = child<QComboBox>(window, "codeType");
    codeType->setCurrentText(encoding);
    // The encoding box has no handler of its own: nothing changes until the next capture.
    QCOMPARE(window.generationSettings().encodingId, 0);
    // The item's id counts, not its text (a translation would show another).
    codeType->setItemText(codeType->currentIndex(), QStringLiteral("?"));
    window.captureSettings();
    QCOMPARE(window.generationSettings().codeClass, codeClass);
    QCOMPARE(window.generationSettings().encodingId, encodingId);
}

void TestMainWindow::captureSettingsTakesExtremesAsTheyStand() {
    MainWindow window;
    child<QSpinBox>(window, "xWidth")->setValue(256);
    child<QSpinBox>(window, "yWidth")->setValue(10);
    child<QDoubleSpinBox>(window, "fontSize")->setValue(12.0);
    child<QDoubleSpinBox>(window, "fontSize")->setValue(0.0);
    window.captureSettings();
    QCOMPARE(window.generationSettings().glyphWidth, 256);
    QCOMPARE(window.generationSettings().glyphHeight, 10);
    // A size of 0 draws at the size last drawn at: the record holds the size drawn at.
    QCOMPARE(window.generationSettings().fontPointSize, 12.0);
    QCOMPARE(window.generationSettings().glyphFont.pointSizeF(), 12.0);
    child<QDoubleSpinBox>(window, "fontSize")->setValue(255.99);
    QCOMPARE(window.generationSettings().fontPointSize, 255.99);
}

void TestMainWindow::checkCustomEncoding_data() {
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<Qt::CheckState>("custom");
    QTest::addColumn<bool>("passes");
    QTest::newRow("custom ASCII") << "ASCII" << Qt::Checked << false;
    QTest::newRow("partly checked ASCII") << "ASCII" << Qt::PartiallyChecked << false;
    QTest::newRow("plain ASCII") << "ASCII" << Qt::Unchecked << true;
    for (const char *encoding : {"GB2312", "GBK", "SJIS", "UNICODE"})
        QTest::newRow(encoding) << encoding << Qt::Checked << true;
}

void TestMainWindow::checkCustomEncoding() {
    QFETCH(QString, encoding);
    QFETCH(Qt::CheckState, custom);
    QFETCH(bool, passes);
    MainWindow window;
    child<QComboBox>(window, "codeType")->setCurrentText(encoding);
    child<QCheckBox>(window, "userDefinedBox")->setTristate(true);
    child<QCheckBox>(window, "userDefinedBox")->setCheckState(custom);
    dialogs.calls.clear();
    window.captureSettings();
    QCOMPARE(window.checkCustomEncoding(), passes);
    if (passes) {
        QVERIFY(dialogs.calls.isEmpty());
    } else {
        QCOMPARE(dialogs.calls.size(), 1);
        QCOMPARE(dialogs.calls.at(0).title, QStringLiteral("Aviso"));
        QCOMPARE(dialogs.calls.at(0).text, QStringLiteral("Cod. ASCII invalida!"));
        QCOMPARE(dialogs.calls.at(0).parent, &window);
    }
}

void TestMainWindow::insertCharInsertsAtTheCursor() {
    MainWindow window;
    auto *text = child<QTextEdit>(window, "userDefinedText");
    text->setPlainText(QStringLiteral("ac"));
    QTextCursor cursor = text->textCursor();
    cursor.setPosition(1);
    text->setTextCursor(cursor);
    SpecialChar *picker = window.findChild<SpecialChar *>();
    emit picker->insertChar('b');
    // Only the low 16 bits name the character.
    emit picker->insertChar(0x10000 + 0x4E2D);
    QCOMPARE(text->toPlainText(), QStringLiteral("ab中c"));
}

void TestMainWindow::insertCharReplacesTheSelection() {
    MainWindow window;
    auto *text = child<QTextEdit>(window, "userDefinedText");
    text->setPlainText(QStringLiteral("abcd"));
    QTextCursor cursor = text->textCursor();
    cursor.setPosition(1);
    cursor.setPosition(3, QTextCursor::KeepAnchor);
    text->setTextCursor(cursor);
    emit window.findChild<SpecialChar *>()->insertChar(0x6587);
    QCOMPARE(text->toPlainText(), QStringLiteral("a文d"));
}

void TestMainWindow::addShowsOneDialog() {
    MainWindow window;
    window.show();
    auto *add = child<QPushButton>(window, "addChar");
    QTest::mouseClick(add, Qt::LeftButton);
    QTest::mouseClick(add, Qt::LeftButton);
    const QList<SpecialChar *> pickers = window.findChildren<SpecialChar *>();
    QCOMPARE(pickers.size(), 1);
    QVERIFY(pickers.first()->isVisible());
    // Closing only hides it; the next Add shows the same dialog again.
    pickers.first()->close();
    QVERIFY(!pickers.first()->isVisible());
    QTest::mouseClick(add, Qt::LeftButton);
    QVERIFY(pickers.first()->isVisible());
    QCOMPARE(window.findChildren<SpecialChar *>().size(), 1);
}

// "Conjunto" appends a set's characters that the text lacks at its end, as one step to undo,
// makes the set custom, and shows "Conjunto" again.
void TestMainWindow::charSetAppendsWhatTheTextLacks() {
    MainWindow window;
    auto *text = child<QTextEdit>(window, "userDefinedText");
    auto *sets = child<QComboBox>(window, "namedSetBox");
    QCOMPARE(sets->currentText(), QStringLiteral("Conjunto"));
    QCOMPARE(sets->count(), 1 + characterSetNames().size());
    text->setPlainText(QStringLiteral("ア1"));
    text->moveCursor(QTextCursor::Start);
    const int kana = sets->findData(QStringLiteral("kana"));
    QVERIFY(kana > 0);
    QCOMPARE(sets->itemText(kana), QStringLiteral("kana: Hiragana e katakana (187)"));
    emit sets->activated(kana);
    const QString expected =
        QStringLiteral("ア1") + characterSet(QStringLiteral("kana")).characters.remove(u'ア');
    QCOMPARE(text->toPlainText(), expected);
    QVERIFY(child<QCheckBox>(window, "userDefinedBox")->isChecked());
    QCOMPARE(sets->currentIndex(), 0);
    emit sets->activated(kana);
    QCOMPARE(text->toPlainText(), expected);
    text->undo();
    QCOMPARE(text->toPlainText(), QStringLiteral("ア1"));
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
