#pragma once

#include "fontfile/generationrefusal.h"

#include <QString>

#include "fontfile/generationresult.h"

// The window's notice for a refused generation.
QString noticeFor(GenerationRefusal refusal);

// The window's notice at the end of a generation: success, refusal, cancel or failure.
QString noticeFor(const GenerationResult &result);

// A notice and its details (empty when it has none).
struct Notice {
    QString text;
    QString details;
};
