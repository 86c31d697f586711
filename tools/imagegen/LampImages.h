// The lamp pictures (led/LED<shape>_<state>_<size>.dat): a round and a
// square lamp, off and on, at every size a lamp can have.
#pragma once

#include "ImageFamilies.h"

// Shapes and states as the file names number them.
inline constexpr int kLampRound = 0;
inline constexpr int kLampSquare = 1;
inline constexpr int kLampOff = 0;
inline constexpr int kLampOn = 1;

// The sides a lamp can have, in pixels.
inline constexpr int kLampSizes[] = {8, 12, 16, 24, 32};

// One lamp: a bezel (a ring, or a square frame) around a lens that is empty
// when the lamp is off and filled when it is on, with a one-pixel gap
// between them.
MonoPicture DrawLampPicture(int shape, int state, int size);

// The path of a lamp picture relative to lib/.
std::string LampPicturePath(int shape, int state, int size);

// Writes all twenty lamp pictures.
void GenerateLampImages(const PictureWriter& write);
