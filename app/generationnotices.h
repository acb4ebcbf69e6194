#pragma once

#include "fontfile/generationresult.h"
#include "fontfile/notices.h"

#include <QString>

// The window's notice at the end of a generation: success, refusal, cancel or failure.
QString noticeFor(const GenerationResult &result);

// Its details: why a write or a render failed, or a refusal's reason; empty for the others.
QString detailsFor(const GenerationResult &result);

// A notice and its details (empty when it has none); generated when it reports a file written.
struct Notice {
    QString text;
    QString details;
    bool generated = false;
    QString counts; // of a file generated: the counts that matter, on one line
};
