#pragma once

#include "fontfile/generationrefusal.h"

#include <QString>

// The system's notices, as the window shows them in its "Aviso" box, in one table: the
// Portuguese source that translations add languages to (context "Notices"). Without a
// translator installed they are the Portuguese source; the command line words its own lines
// in English.
enum class NoticeId {
    Generated,
    Saved,
    CustomSetInAscii,
    CellTooLarge,
    FileTooLarge,
    Cancelled,
    WriteFailed,
    ReadFailed,
    OutOfMemory,
    RenderFailed,
    NothingToFit,
    NoSizeFits,
    FitCancelled,
    DistinctCharactersOnly,
    TextWithZeroByte,
};

QString noticeText(NoticeId notice);

// The notice of a refusal; empty for GenerationRefusal::None.
QString refusalNotice(GenerationRefusal refusal);

// Why a generation is refused and what to do instead, for the details of its notice; empty
// for GenerationRefusal::None.
QString refusalDetails(GenerationRefusal refusal);

// Why a text file was not read, for the details of the ReadFailed notice: that it is larger
// than the largest text file a custom set is read from, or the system's words.
QString textFileReadDetails(bool tooLarge, const QString &systemReason);

// What became of the zero bytes of a text file read for the custom text, for the details of
// the TextWithZeroByte notice: where the first one is, and that the text ends there (UTF-8)
// or keeps each as U+0000 (GBK).
QString zeroByteDetails(qint64 firstZeroByte, bool cutThere);
