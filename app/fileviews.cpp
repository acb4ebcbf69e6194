#include "app/fileviews.h"

#include "app/filestatus.h"
#include "app/language.h"
#include "app/magnifiedview.h"
#include "app/planmemo.h"
#include "app/ui_mainwindow.h"
#include "base/outofmemory.h"
#include "fontfile/generationestimate.h"
#include "fontfile/notices.h"
#include "fontfile/samplefile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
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

FileViews::FileViews(Ui_MainWindow &ui, CurrentRequest currentRequest)
    : m_ui(ui), m_currentRequest(std::move(currentRequest)), m_jobs(std::make_unique<LatestJob>()),
      m_planMemo(std::make_shared<PlanMemo>()) {
    connect(ui.codeType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &FileViews::schedule);
    connect(ui.userDefinedBox, &QCheckBox::stateChanged, this, &FileViews::schedule);
    connect(ui.userDefinedText, &QTextEdit::textChanged, this, &FileViews::schedule);
    connect(ui.sparseIndexBox, &QCheckBox::toggled, this, &FileViews::schedule);
    connect(ui.sampleText, &QLineEdit::textChanged, this, &FileViews::schedule);
    // Typing a sample is asking to see it.
    connect(ui.sampleText, &QLineEdit::textEdited, ui.lineViewToggle, &QToolButton::click);
    connect(ui.cellViewToggle, &QToolButton::toggled, this, [this](bool cell) { showView(!cell); });
}

FileViews::~FileViews() = default;

bool FileViews::pending() const {
    return m_scheduled || m_jobs->busy();
}

void FileViews::schedule() {
    if (m_scheduled)
        return;
    m_scheduled = true;
    QTimer::singleShot(0, this, &FileViews::refresh);
}

QString FileViews::sampleLine() const {
    QString line = m_ui.sampleText->text();
    if (line.isEmpty()) {
        // As the custom set reads the box: its plain text, whose first paragraph this is.
        line = m_ui.userDefinedText->document()->firstBlock().text();
        line = line.section(QChar::LineSeparator, 0, 0);
        line.replace(QChar::Nbsp, QLatin1Char(' '));
    }
    return firstCharacters(line, kLargestSampleCharacters);
}

void FileViews::showView(bool line) {
    m_ui.cellArea->setVisible(!line);
    m_ui.cellNote->setVisible(!line);
    m_ui.lineArea->setVisible(line);
    m_ui.lineNote->setVisible(line);
}

void FileViews::refresh() {
    m_scheduled = false;
    const Work work{m_currentRequest(), sampleLine(), m_ui.previewChar->text().toUcs4()};
    m_jobs->start([this, work, memo = m_planMemo](const LatestJob::Context &job) {
        // On the views' own thread: running out of memory there (a large plan) is said in the
        // views, never an exception that would end the window.
        if (!unlessOutOfMemory([&] { workOut(job, work, *memo); }))
            job.deliver([this] {
                m_ui.fileEstimate->setText(noticeText(NoticeId::OutOfMemory));
                m_ui.lineDisplay->setPixmap(QPixmap());
                m_ui.lineNote->setText(noticeText(NoticeId::OutOfMemory));
            });
    });
}

void FileViews::workOut(const LatestJob::Context &job, const Work &work, PlanMemo &memo) {
    const GenerationRefusal refusal = checkGeneration(work.request);
    if (refusal != GenerationRefusal::None) {
        job.deliver([this, refusal] {
            showRefusal(refusal);
            emit previewHeld(true);
        });
        return;
    }
    const GenerationPlan &plan = memo.planFor(work.request);
    const GenerationEstimate estimate = estimateGeneration(plan);
    const bool held = work.preview.isEmpty() || fileHoldsCharacter(plan, work.preview.first());
    job.deliver([this, estimate, held] {
        showEstimate(estimate);
        emit previewHeld(held);
    });
    if (!job.stopped())
        composeLine(job, work, plan);
}

void FileViews::composeLine(const LatestJob::Context &job, const Work &work,
                            const GenerationPlan &plan) {
    ComposedSample sample;
    if (!work.line.isEmpty()) {
        GenerationControl control;
        control.cancel = &job.stop();
        sample = composeSample(plan, work.request.render, work.line, control);
    }
    if (!job.stopped())
        job.deliver([this, line = work.line, sample] { showLine(line, sample); });
}

void FileViews::showRefusal(GenerationRefusal refusal) {
    m_ui.fileEstimate->setText(refusalNotice(refusal));
    m_ui.lineDisplay->setPixmap(QPixmap());
    m_ui.lineNote->setText(refusalNotice(refusal));
}

void FileViews::showEstimate(const GenerationEstimate &estimate) {
    m_ui.fileEstimate->setText(fileEstimateText(estimate, windowLocale()));
}

void FileViews::showLine(const QString &line, const ComposedSample &sample) {
    m_ui.lineDisplay->setPixmap(QPixmap());
    if (line.isEmpty()) {
        m_ui.lineNote->setText(QCoreApplication::translate(
            "MainWindow", "Digite uma amostra ou uma linha no texto custom"));
        return;
    }
    if (!sample.ok()) {
        m_ui.lineNote->setText(sample.status == GenerationStatus::OutOfMemory
                                   ? noticeText(NoticeId::OutOfMemory)
                                   : noticeText(NoticeId::RenderFailed));
        return;
    }
    const QImage &levels = sample.text.levels;
    const int factor = magnification(levels.size(), m_ui.lineArea->size());
    m_ui.lineDisplay->setPixmap(QPixmap::fromImage(magnifiedLevels(levels, factor)));
    m_ui.lineNote->setText(
        sample.text.missing.isEmpty()
            ? QString()
            : QCoreApplication::translate("MainWindow", "Sem glifo no arquivo: %1")
                  .arg(missingList(sample.text.missing)));
}
