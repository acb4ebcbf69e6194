#pragma once

#include "fontfile/generationrefusal.h"

#include <QString>

// The system's notices, as the window shows them in its "Aviso" box, in one table: the
// Portuguese source that translations add languages to. The command line quotes a refusal's
// notice beside its own line, so the two can be matched.
enum class NoticeId {
    Generated,
    Saved,
    CustomSetInAscii,
    CellTooLarge,
    FileTooLarge,
    Cancelled,
    WriteFailed,
    OutOfMemory,
    RenderFailed,
    NothingToFit,
    NoSizeFits,
    FitCancelled,
    DistinctCharactersOnly,
};

QString noticeText(NoticeId notice);

// The notice of a refusal; empty for GenerationRefusal::None.
QString refusalNotice(GenerationRefusal refusal);
