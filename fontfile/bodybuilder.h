#pragma once

#include "fontfile/generationplan.h"
#include "fontfile/generationsettings.h"

#include <QByteArray>

// The body of a plan's file (index table followed by the bitmaps), with the outcome copied
// back into settings as a whole generation copies it.
QByteArray buildBody(GenerationSettings &settings, const GenerationPlan &plan);
