#include "app/mainwindow.h"

#include "app/ui_mainwindow.h"
#include "dialogs/dialogs.h"
#include "fontfile/notices.h"
#include "format/filewriter.h"
#include "text/textfile.h"

#include <QTextEdit>

namespace {

const QString kTextFilter = QStringLiteral("*.txt");

} // namespace

void MainWindow::on_openFile_clicked() {
    const QString fileName =
        Dialogs::current().getOpenFileName(this, QString(), QString(), kTextFilter);
    if (fileName.isEmpty())
        return;
    const TextFileResult file = readTextFile(fileName);
    if (!file.ok()) {
        // Keep what the user typed: a file that cannot be read replaces nothing.
        showNotice(this, file.error);
        return;
    }
    // Plain text: markup in a file is part of the custom set, never formatting.
    ui->userDefinedText->setPlainText(file.text);
}

void MainWindow::on_saveFile_clicked() {
    const QString fileName =
        Dialogs::current().getSaveFileName(this, QString(), QString(), kTextFilter);
    if (fileName.isEmpty())
        return;
    const QByteArray bytes = ui->userDefinedText->toPlainText().toLocal8Bit();
    if (!writeFileBytes(fileName, bytes).isEmpty()) {
        showNotice(this, noticeText(NoticeId::WriteFailed));
        return;
    }
    showNotice(this, noticeText(NoticeId::Saved));
}
