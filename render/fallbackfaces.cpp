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

void FallbackFaces::noteMet(const FaceReport &face) {
    std::lock_guard<std::mutex> lock(m_lock);
    for (const FaceReport &known : qAsConst(m_met)) {
        if (known.family == face.family && known.style == face.style &&
            known.identity == face.identity)
            return;
    }
    m_met.append(face);
}

QVector<FaceReport> FallbackFaces::met() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_met;
}
