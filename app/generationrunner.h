#pragma once

#include "fontfile/generationresult.h"

#include <functional>

class QWidget;

// A generation, given the control it must follow.
using Generation = std::function<GenerationResult(const GenerationControl &control)>;

// Runs a generation on a thread of its own while the window's event loop keeps serving, with
// the progress dialog "Gerando fonte" (through the dialog seam) over parent; its Cancel
// stops the generation. Returns when the generation has ended.
GenerationResult runWithProgress(QWidget *parent, const Generation &generation);
