#pragma once

#include "fontfile/generationplan.h"
#include "fontfile/generationrequest.h"
#include "fontfile/generationresult.h"

#include <QIODevice>

// A whole generation: refuse what the format cannot hold, plan, render, write to out (open
// for writing and seekable). The window, the command line, the tests and the benchmarks all
// make files through this. Each of these runs out of memory as a result
// (outOfMemoryGeneration), never as an exception, with what it held freed.
GenerationResult generateFont(const GenerationRequest &request, QIODevice &out,
                              const GenerationControl &control = {});

// generateFont into memory: the result's bytes hold the file. The programs write through
// generateFont; the tests compare whole files in memory with this.
GenerationResult generateFontBytes(const GenerationRequest &request,
                                   const GenerationControl &control = {});

// A plan's file written into memory: the result's bytes hold it.
GenerationResult writeFontBytes(const GenerationPlan &plan, const RenderSettings &render,
                                const GenerationControl &control = {});
