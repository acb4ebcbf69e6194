#include "app/namedsets.h"

#include "app/ui_mainwindow.h"
#include "text/charactersets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSet>
#include <QTextCursor>
#include <QTextEdit>

namespace {

// The characters of characters that text does not hold yet, in their order.
QString missingFrom(const QString &text, const QString &characters) {
    const QVector<uint> held = text.toUcs4();
    QSet<uint> seen(held.begin(), held.end());
    QVector<uint> missing;
    for (uint character : characters.toUcs4()) {
        if (!seen.contains(character)) {
            seen.insert(character);
            missing.append(character);
        }
    }
    return QString::fromUcs4(missing.constData(), missing.size());
}

} // namespace

void appendNamedSet(Ui_MainWindow &ui, int item) {
    const QString name = ui.namedSetBox->itemData(item).toString();
    ui.namedSetBox->setCurrentIndex(0);
    if (name.isEmpty())
        return;
    QTextEdit *box = ui.userDefinedText;
    const QString added = missingFrom(box->toPlainText(), characterSet(name).characters);
    // At the end, as one step the user can undo.
    QTextCursor cursor(box->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(added);
    // A set is a custom set: the text is what the file will hold.
    ui.userDefinedBox->setChecked(true);
}
