#pragma once

#include "fontfile/generationestimate.h"
#include "fontfile/generationplan.h"

// The plan of the last request, kept for the next one that plans alike: planning a code
// space decodes every code, far more work than drawing a line of glyphs. Not shared between
// threads.
class PlanMemo {
public:
    const GenerationPlan &planFor(const GenerationRequest &request) {
        if (!m_valid || !plansAlike(request, m_request)) {
            m_plan = planGeneration(request);
            m_request = request;
            m_valid = true;
        }
        return m_plan;
    }

private:
    bool m_valid = false;
    GenerationRequest m_request;
    GenerationPlan m_plan;
};
