#pragma once

#include "render/faceidentity.h"

#include <QtGlobal>
#include <array>
#include <memory>
#include <mutex>
#include <vector>

class FreeTypeFace;

// A face as FreeType draws it for Qt, as a calibration found it: the face Qt opened at the
// size it set, the load flags it uses, and the 5-6-5 value Qt's painter stores for each
// coverage value FreeType makes (learned from Qt's own drawings; -1 where no drawing showed
// it). Shared by every thread of a generation.
struct DirectFace {
    FaceIdentity identity;
    int loadFlags = 0;
    bool subpixelPens = true; // Qt moves a glyph 1/64 pixel right when its pen is not at 0
    std::array<int, 256> rgb16ForCoverage{};
    // Derived from rgb16ForCoverage by deriveTables: whether the value is ink (−1: unknown),
    // and its luminance nibble.
    std::array<qint8, 256> inkForCoverage{};
    std::array<quint8, 256> nibbleForCoverage{};
    bool everyCoverageKnown = false;
    // The least coverage that is ink when every value known is ink from it up and none
    // below; 0 when the values are not so ordered.
    int inkThreshold = 0;
    void deriveTables();

    // FreeType faces are used by one thread at a time: each painter borrows one of these.
    std::unique_ptr<FreeTypeFace> borrowFace() const;
    void returnFace(std::unique_ptr<FreeTypeFace> face) const;

    ~DirectFace();

private:
    mutable std::mutex m_poolLock;
    mutable std::vector<std::unique_ptr<FreeTypeFace>> m_pool;
};
