#pragma once

#include <QStringList>

#include <array>

// The named Unicode blocks the picker's block selector jumps to. Row i pairs blockNames[i]
// with blockStarts[i], the code of the block's first character; it is also the selector's
// item index. Every start is a multiple of 16, so start / 16 is the grid row the block
// begins in.
constexpr int blockCount = 83;

extern const QStringList blockNames;
// The names in the application's language: those of its translator, else blockNames.
QStringList translatedBlockNames();
extern const std::array<int, blockCount> blockStarts;
