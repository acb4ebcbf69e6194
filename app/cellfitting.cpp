/*
 * Runs the cell fit under a progress dialog and hands back the fitted settings, or shows one
 * notice over the window and hands back nothing. Whether the run itself completed is tested before
 * the fit's status, because outcome is filled in only by the work.
 */
#include "app/cellfitting.h"

#include "app/generationrunner.h"
#include "dialogs/dialogs.h"
#include "fontfile/notices.h"

#include <QCoreApplication>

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
    // Only Fitted ends up here; it has no notice, and the caller asks for one just when the status
    // is something else.
    return QString();
}

} // namespace

std::optional<FitSettings> fitWithProgress(QWidget *window, const GenerationRequest &request) {
    FitOutcome outcome;
    const Result<void> ran =
        runWithProgress(window, QCoreApplication::translate("MainWindow", "Ajustando fonte"),
                        [&](const GenerationControl &control) {
                            // Written through a reference to the caller's local, so the work must
                            // be over before runWithProgress returns.
                            outcome = fitToCell(request.render, unitsToFit(request), control);
                        });
    if (!ran) {
        showNotice(window, noticeText(NoticeId::OutOfMemory));
        return std::nullopt;
    }
    if (outcome.status != FitStatus::Fitted) {
        showNotice(window, noticeOf(outcome.status));
        return std::nullopt;
    }
    return outcome.fit;
}
