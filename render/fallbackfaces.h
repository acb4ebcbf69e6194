#pragma once

#include "render/calibration.h"
#include "render/faceidentity.h"
#include "render/facereport.h"

#include <QHash>
#include <QString>
#include <QVector>
#include <mutex>
#include <optional>

// The direct path's verdicts on the fallback faces layout draws with, each calibrated the
// first time a render meets the face, keyed by what the face is (file, face, instance, size)
// and the baseline it sits on: two faces that share a family name are two faces. A verdict
// depends on the face and the prepared font alone, so which thread calibrated it changes no
// byte; keeping one copy saves every thread a calibration.
class FallbackFaces {
public:
    std::optional<FaceVerdict> find(const FaceIdentity &face, qreal baseline) const;
    // Keeps the verdict unless one was kept meanwhile; returns the one kept.
    FaceVerdict keep(const FaceIdentity &face, qreal baseline, const FaceVerdict &verdict);

    // Every fallback face layout met, once each, in the order met.
    void noteMet(const FaceReport &face);
    QVector<FaceReport> met() const;

private:
    struct Key {
        FaceIdentity face;
        qreal baseline;
        bool operator==(const Key &other) const {
            return face == other.face && baseline == other.baseline;
        }
    };
    friend uint qHash(const Key &key, uint seed) {
        return qHash(key.face, seed) ^ qHash(key.baseline, seed);
    }

    mutable std::mutex m_lock;
    QHash<Key, FaceVerdict> m_verdicts;
    QVector<FaceReport> m_met;
};
