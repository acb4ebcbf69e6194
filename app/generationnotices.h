#pragma once

#include "fontfile/generationrefusal.h"

#include <QString>

// The window's notice for a refused generation.
QString noticeFor(GenerationRefusal refusal);
