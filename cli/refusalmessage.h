#pragma once

#include "fontfile/generationrefusal.h"

#include <QString>

// The command line's line for a refused generation: the reason in English, with the
// window's notice in parentheses so the two can be matched.
QString refusalMessage(GenerationRefusal refusal);
