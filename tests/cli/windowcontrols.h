#pragma once

// The main window's controls set as a user sets them, for the tests that hold the window's
// files against the command line's.

#include "app/mainwindow.h"
#include "support/fakedialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QtTest>

struct WindowControls {
    QString encoding = QStringLiteral("ASCII");
    int cellWidth = 32;
    int cellHeight = 32;
    double pointSize = 24.0;
    bool custom = false;
    QString text;
    QString charSet;    // chosen in "Conjunto" after the text is typed
    QString fontFamily; // chosen in the font dialog; empty leaves the start font
    QString styleName;  // of the font chosen in the dialog
    int shiftUp = 0;
    bool fit = false;     // "Ajustar a celula" clicked last
    int bitsPerPixel = 4; // the bits box's item
    bool sparseIndex = false;
};

Q_DECLARE_METATYPE(WindowControls)

inline void setControls(MainWindow &window, FakeDialogs &dialogs, const WindowControls &controls) {
    window.findChild<QComboBox *>(QStringLiteral("codeType"))->setCurrentText(controls.encoding);
    window.findChild<QSpinBox *>(QStringLiteral("xWidth"))->setValue(controls.cellWidth);
    window.findChild<QSpinBox *>(QStringLiteral("yWidth"))->setValue(controls.cellHeight);
    window.findChild<QDoubleSpinBox *>(QStringLiteral("fontSize"))->setValue(controls.pointSize);
    window.findChild<QSpinBox *>(QStringLiteral("shiftUpBox"))->setValue(controls.shiftUp);
    window.findChild<QCheckBox *>(QStringLiteral("userDefinedBox"))->setChecked(controls.custom);
    window.findChild<QTextEdit *>(QStringLiteral("userDefinedText"))->setPlainText(controls.text);
    auto *bits = window.findChild<QComboBox *>(QStringLiteral("PointType"));
    bits->setCurrentIndex(bits->findData(controls.bitsPerPixel));
    window.findChild<QCheckBox *>(QStringLiteral("sparseIndexBox"))
        ->setChecked(controls.sparseIndex);
    if (!controls.charSet.isEmpty()) {
        auto *sets = window.findChild<QComboBox *>(QStringLiteral("namedSetBox"));
        emit sets->activated(sets->findData(controls.charSet));
    }
    if (!controls.fontFamily.isEmpty()) {
        dialogs.acceptFont = true;
        dialogs.chosenFont =
            FakeDialogs::fontTheDialogGives(controls.fontFamily, controls.styleName);
        QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("setFont")),
                          Qt::LeftButton);
    }
    if (controls.fit)
        QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("fitToCellButton")),
                          Qt::LeftButton);
}

// The command line's stderr for the file the window made: nothing, or one warning naming the
// characters a custom set leaves out (kana that Shift-JIS lacks, say), which "Gerado!" lists
// alike in its details.
inline void verifyLeftOutAlike(const QString &err, const FakeDialogs &dialogs) {
    if (err.isEmpty())
        return;
    const QString marker = QStringLiteral(" left out: ");
    QVERIFY2(err.startsWith(QStringLiteral("orvik-font-cli: warning: ")) && err.contains(marker) &&
                 err.count(QLatin1Char('\n')) == 1,
             qPrintable(err));
    const QString named = err.section(marker, 1).trimmed();
    for (const FakeDialogs::Call &call : dialogs.calls) {
        if (call.kind == QLatin1String("warning"))
            QVERIFY2(call.details.contains(named), qPrintable(call.details));
    }
}

inline void clickGenerate(MainWindow &window) {
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("creatFont")), Qt::LeftButton);
}
