#include "app/mainwindow.h"

#include "app/filestatus.h"
#include "app/language.h"
#include "app/latestjob.h"
#include "app/magnifiedview.h"
#include "app/planmemo.h"
#include "app/ui_mainwindow.h"
#include "fontfile/generationestimate.h"
#include "fontfile/notices.h"
#include "fontfile/samplefile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScrollArea>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

namespace {

// A line longer than this is cut: the view shows a line, not a text, and renders only what
// it shows.
constexpr int kLargestSampleCharacters = 100;

QString firstCharacters(const QString &text, int count) {
    const QVector<uint> characters = text.toUcs4();
    if (characters.size() <= count)
        return text;
    return QString::fromUcs4(characters.constData(), count);
}

QString missingList(const QList<uint> &missing) {
    QStringList characters;
    for (const uint character : missing)
        characters << QString::fromUcs4(&character, 1);
    return characters.join(QLatin1Char(' '));
}

} // namespace

bool MainWindow::fileViewsPending() const {
    return fileViewsScheduled || fileViews->busy();
}

QString MainWindow::sampleLine() const {
    QString line = ui->sampleText->text();
    if (line.isEmpty()) {
        // As the custom set reads the box: its plain text, whose first paragraph this is.
        line = ui->userDefinedText->document()->firstBlock().text();
        line = line.section(QChar::LineSeparator, 0, 0);
        line.replace(QChar::Nbsp, QLatin1Char(' '));
    }
    return firstCharacters(line, kLargestSampleCharacters);
}

void MainWindow::connectFileViews() {
    connect(ui->codeType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &MainWindow::scheduleFileViews);
    connect(ui->userDefinedBox, &QCheckBox::stateChanged, this, &MainWindow::scheduleFileViews);
    connect(ui->userDefinedText, &QTextEdit::textChanged, this, &MainWindow::scheduleFileViews);
    connect(ui->codeType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &MainWindow::settingsChanged);
    connect(ui->userDefinedBox, &QCheckBox::stateChanged, this, &MainWindow::settingsChanged);
    connect(ui->userDefinedText, &QTextEdit::textChanged, this, &MainWindow::settingsChanged);
    connect(ui->sampleText, &QLineEdit::textChanged, this, &MainWindow::scheduleFileViews);
    // Typing a sample is asking to see it.
    connect(ui->sampleText, &QLineEdit::textEdited, ui->lineView, &QToolButton::click);
    connect(ui->cellView, &QToolButton::toggled, this, [this](bool cell) { showView(!cell); });
}

void MainWindow::showView(bool line) {
    ui->cellArea->setVisible(!line);
    ui->previewNote->setVisible(!line);
    ui->lineArea->setVisible(line);
    ui->lineNote->setVisible(line);
}

// Changes come in bursts (a typed word, a pasted text): the views follow once per burst.
void MainWindow::scheduleFileViews() {
    if (fileViewsScheduled)
        return;
    fileViewsScheduled = true;
    QTimer::singleShot(0, this, &MainWindow::refreshFileViews);
}

void MainWindow::refreshFileViews() {
    fileViewsScheduled = false;
    const GenerationRequest request = currentRequest();
    const QString line = sampleLine();
    const QVector<uint> preview = ui->previewChar->text().toUcs4();
    // The memo is touched by the views' thread alone, one job after another.
    fileViews->start(
        [this, request, line, preview, memo = planMemo](const LatestJob::Context &job) {
            const GenerationRefusal refusal = checkGeneration(request);
            if (refusal != GenerationRefusal::None) {
                job.deliver([this, refusal] {
                    showFileRefusal(refusal);
                    showPreviewInFile(true);
                });
                return;
            }
            const GenerationPlan &plan = memo->planFor(request);
            const GenerationEstimate estimate = estimateGeneration(plan);
            const bool held = preview.isEmpty() || fileHoldsCharacter(plan, preview.first());
            job.deliver([this, estimate, held] {
                showEstimate(estimate);
                showPreviewInFile(held);
            });
            if (job.stopped())
                return;
            ComposedSample sample;
            if (!line.isEmpty()) {
                GenerationControl control;
                control.cancel = &job.stop();
                sample = composeSample(plan, request.render, line, control);
            }
            if (!job.stopped())
                job.deliver([this, line, sample] { showLine(line, sample); });
        });
}

void MainWindow::showFileRefusal(GenerationRefusal refusal) {
    ui->fileEstimate->setText(refusalNotice(refusal));
    ui->lineDisplay->setPixmap(QPixmap());
    ui->lineNote->setText(refusalNotice(refusal));
}

void MainWindow::showEstimate(const GenerationEstimate &estimate) {
    ui->fileEstimate->setText(fileEstimateText(estimate, windowLocale()));
}

void MainWindow::showLine(const QString &line, const ComposedSample &sample) {
    ui->lineDisplay->setPixmap(QPixmap());
    if (line.isEmpty()) {
        ui->lineNote->setText(tr("Digite uma amostra ou uma linha no texto custom"));
        return;
    }
    if (!sample.ok()) {
        ui->lineNote->setText(sample.status == GenerationStatus::OutOfMemory
                                  ? noticeText(NoticeId::OutOfMemory)
                                  : noticeText(NoticeId::RenderFailed));
        return;
    }
    const QImage &levels = sample.text.levels;
    const int factor = magnification(levels.size(), ui->lineArea->size());
    ui->lineDisplay->setPixmap(QPixmap::fromImage(magnifiedLevels(levels, factor)));
    ui->lineNote->setText(
        sample.text.missing.isEmpty()
            ? QString()
            : tr("Sem glifo no arquivo: %1").arg(missingList(sample.text.missing)));
}

void MainWindow::showPreviewInFile(bool held) {
    previewOutsideFile = !held;
    showCellNote();
}

void MainWindow::showCellNote() {
    QStringList notes;
    if (previewOutsideFile)
        notes << tr("Sem glifo no arquivo");
    if (!cellDrawingNote.isEmpty())
        notes << cellDrawingNote;
    ui->previewNote->setText(notes.join(QStringLiteral("; ")));
}
