#include "app/mainwindow.h"

#include "app/dialogs.h"
#include "app/ui_mainwindow.h"
#include "fontfile/filewriter.h"
#include "fontfile/fontbuilder.h"

#include <QApplication>
#include <QCheckBox>
#include <QTextEdit>

namespace {

// Shows the busy cursor while a generation blocks the window.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

} // namespace

void MainWindow::on_creatFont_clicked() {
    captureSettings();
    if (!checkCustomEncoding())
        return;
    const Repertoire repertoire{ui->userDefinedBox->checkState() != Qt::Unchecked,
                                ui->userDefinedText->toPlainText()};
    // Refusals come before the file dialog, so the user is not asked for a name in vain.
    const QString refusal = checkGeneration(settings, repertoire);
    if (!refusal.isEmpty()) {
        showNotice(this, refusal);
        return;
    }
    const QString fileName =
        Dialogs::current().getSaveFileName(this, QString(), QString(), QStringLiteral("*.bin"));
    if (fileName.isEmpty())
        return;
    const QString outcome = generateInto(fileName, repertoire);
    showNotice(this, outcome);
}

QString MainWindow::generateInto(const QString &fileName, const Repertoire &repertoire) {
    BusyCursor busy;
    settings.glyphFont = sizedGlyphFont(settings);
    const FontFileResult file = buildFontFile(settings, repertoire);
    if (!file.ok())
        return file.error;
    if (!writeFileBytes(fileName, file.bytes))
        return QStringLiteral("Erro ao gravar o arquivo!");
    return QStringLiteral("Gerado!");
}
