#include "app/mainwindow.h"

#include "app/filestatus.h"
#include "app/generationrunner.h"
#include "app/language.h"
#include "app/ui_mainwindow.h"
#include "dialogs/dialogs.h"
#include "fontfile/fontfit.h"
#include "fontfile/notices.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QTextEdit>

namespace {

QString noticeOf(FitStatus status) {
    switch (status) {
    case FitStatus::NothingToFit:
        return noticeText(NoticeId::NothingToFit);
    case FitStatus::NoSizeFits:
        return noticeText(NoticeId::NoSizeFits);
    case FitStatus::Cancelled:
        return noticeText(NoticeId::FitCancelled);
    case FitStatus::Fitted:
        break;
    }
    return QString();
}

} // namespace

// Fits the repertoire "Gerar Fonte" would write (the custom text when "Texto Custom" is
// checked) to the cell, on a thread of its own under a progress dialog, and sets the size and
// shift boxes to what it found: the preview follows them.
void MainWindow::on_fitFont_clicked() {
    captureSettings();
    if (!checkCustomEncoding())
        return;
    const Repertoire repertoire{ui->userDefinedBox->checkState() != Qt::Unchecked,
                                ui->userDefinedText->toPlainText()};
    const GenerationRequest request = requestFrom(settings, repertoire);
    FitOutcome outcome;
    const WorkEnd end =
        runWithProgress(this, tr("Ajustando fonte"), [&](const GenerationControl &control) {
            outcome = fitToCell(request.render, unitsToFit(request), control);
        });
    if (end == WorkEnd::OutOfMemory) {
        showNotice(this, noticeText(NoticeId::OutOfMemory));
        return;
    }
    if (outcome.status != FitStatus::Fitted) {
        showNotice(this, noticeOf(outcome.status));
        return;
    }
    ui->fontSize->setValue(outcome.fit.pointSize);
    ui->shiftUp->setValue(outcome.fit.shiftUp);
    // After the boxes, whose changes clear the status note.
    showStatusNote(fitStatusText(outcome.fit.pointSize, outcome.fit.shiftUp, windowLocale()));
}
