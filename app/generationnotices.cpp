#include "app/generationnotices.h"

QString noticeFor(const GenerationResult &result) {
    switch (result.status) {
    case GenerationStatus::Generated:
        return noticeText(NoticeId::Generated);
    case GenerationStatus::Refused:
        return refusalNotice(result.refusal);
    case GenerationStatus::Cancelled:
        return noticeText(NoticeId::Cancelled);
    case GenerationStatus::WriteFailed:
        return noticeText(NoticeId::WriteFailed);
    case GenerationStatus::OutOfMemory:
        return noticeText(NoticeId::OutOfMemory);
    case GenerationStatus::RenderFailed:
        return noticeText(NoticeId::RenderFailed);
    }
    return QString();
}

QString detailsFor(const GenerationResult &result) {
    switch (result.status) {
    case GenerationStatus::Refused:
        return refusalDetails(result.refusal);
    case GenerationStatus::WriteFailed:
    case GenerationStatus::RenderFailed:
        return result.errorText;
    case GenerationStatus::Generated:
    case GenerationStatus::Cancelled:
    case GenerationStatus::OutOfMemory:
        break;
    }
    return QString();
}
