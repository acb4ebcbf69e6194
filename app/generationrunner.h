#pragma once

#include "base/result.h"
#include "fontfile/generationresult.h"

#include <QString>
#include <functional>

class QWidget;

// Long work, given the control it must follow.
using ControlledWork = std::function<void(const GenerationControl &control)>;

// Runs work on a thread of its own while the window's event loop keeps serving, with a
// progress dialog of that title (through the dialog seam) over parent; its Cancel sets the
// control's cancel flag. Returns when the work has ended; fails with outOfMemory() (see
// base/outofmemory.h) when it ran out of memory, or its thread could not be started.
Result<void> runWithProgress(QWidget *parent, const QString &title, const ControlledWork &work);

// A generation, given the control it must follow.
using Generation = std::function<GenerationResult(const GenerationControl &control)>;

// A generation so, under the progress dialog "Gerando fonte".
GenerationResult runWithProgress(QWidget *parent, const Generation &generation);
