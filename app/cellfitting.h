#pragma once

#include "fontfile/fontfit.h"

#include <optional>

class QWidget;

// "Ajustar a celula": the largest size, and its shift, at which no glyph of the request's
// file is clipped, found on a thread of its own under a progress dialog over window. None
// when there is nothing to fit, no size fits, the user cancelled or memory ran out: said in
// a notice.
std::optional<FitSettings> fitWithProgress(QWidget *window, const GenerationRequest &request);
