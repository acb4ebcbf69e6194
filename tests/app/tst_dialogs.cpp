/*
 * Shows the real notice boxes and answers them as a user would. Since the call under test blocks
 * while its box is open, each test first schedules a callback that finds the box, records what it
 * shows and clicks a button. The recorded values and the call's answer are compared after the call
 * returns.
 */
#include "dialogs/dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

// The notice box the default dialogs show, as a user sees it.
class TestDialogs : public QObject {
    Q_OBJECT

private slots:
    void noticeBox_data();
    void noticeBox();
    void noticeBoxWithActions_data();
    void noticeBoxWithActions();
};

void TestDialogs::noticeBox_data() {
    QTest::addColumn<QString>("details");
    QTest::newRow("plain") << QString();
    QTest::newRow("with details") << QStringLiteral("Glifos gravados: 94\nEm branco: 0");
}

// Title "Aviso", the text, the single button Yes, no default button; details as the box's
// detailed text, not another dialog.
void TestDialogs::noticeBox() {
    QFETCH(QString, details);
    QWidget parent;
    QString seen;
    // Scheduled before the box is opened: the zero timer fires once the box's own event loop runs.
    // If no message box is active then, seen stays empty and the comparison below fails.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box) {
            seen =
                QStringLiteral("%1|%2|%3|%4|%5|%6")
                    .arg(box->windowTitle(), box->text(), box->detailedText())
                    .arg(int(box->icon()))
                    .arg(int(box->standardButtons()))
                    .arg(box->defaultButton() ? QStringLiteral("default") : QStringLiteral("none"));
            // Clicked last, after the box's state has been recorded, because the click closes it.
            box->button(QMessageBox::Yes)->click();
        }
    });
    showNotice(&parent, QStringLiteral("Gerado!"), details);
    QCOMPARE(seen, QStringLiteral("Aviso|Gerado!|%1|%2|%3|none")
                       .arg(details)
                       .arg(int(QMessageBox::Warning))
                       .arg(int(QMessageBox::Yes)));
}

void TestDialogs::noticeBoxWithActions_data() {
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<int>("chosen");
    // The answer is the clicked action's index in the list passed in, or -1 for Yes.
    QTest::newRow("Yes") << "&Yes" << -1;
    QTest::newRow("the first action") << "Copiar comando" << 0;
    QTest::newRow("the second action") << "Outra" << 1;
}

// The notice box with its Yes and the actions' buttons; the one clicked is the answer.
void TestDialogs::noticeBoxWithActions() {
    QFETCH(QString, clicked);
    QFETCH(int, chosen);
    QWidget parent;
    QStringList buttons;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        // The loop goes on after the click, so the buttons that follow the clicked one are
        // recorded too.
        for (QAbstractButton *button : box->buttons()) {
            buttons << button->text();
            if (button->text() == clicked)
                button->click();
        }
    });
    const int answer =
        showNoticeWithActions(&parent, QStringLiteral("Gerado!"), QStringLiteral("Glifos: 94"),
                              {QStringLiteral("Copiar comando"), QStringLiteral("Outra")});
    QCOMPARE(answer, chosen);
    // The order of buttons in a message box depends on the platform's style, so the texts are
    // sorted before comparing; '&' sorts ahead of the letters.
    buttons.sort();
    // QMessageBox adds "Show Details..." by itself when it has a detailed text; it is not one of
    // the actions.
    QCOMPARE(buttons, (QStringList{QStringLiteral("&Yes"), QStringLiteral("Copiar comando"),
                                   QStringLiteral("Outra"), QStringLiteral("Show Details...")}));
}

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
