#include "render/fallbackfaces.h"

std::optional<FaceVerdict> FallbackFaces::find(const FaceIdentity &face, qreal baseline) const {
    std::lock_guard<std::mutex> lock(m_lock);
    const auto known = m_verdicts.constFind({face, baseline});
    if (known == m_verdicts.constEnd())
        return std::nullopt;
    return known.value();
}

FaceVerdict FallbackFaces::keep(const FaceIdentity &face, qreal baseline,
                                const FaceVerdict &verdict) {
    std::lock_guard<std::mutex> lock(m_lock);
    const auto known = m_verdicts.constFind({face, baseline});
    if (known != m_verdicts.constEnd())
        return known.value();
    m_verdicts.insert({face, baseline}, verdict);
    return verdict;
}
