// Ogg Vorbis encoding of synthesised mono audio (libvorbisenc).
#pragma once

#include <cstdint>
#include <string>

#include "tools/resgen/Registry.h"

namespace resgen {

// The whole .ogg file. `serial` names the logical stream; a fixed one keeps the bytes
// identical from run to run. Empty on an encoder failure.
std::string encodeOgg(const Audio& audio, float quality, uint32_t serial);

}  // namespace resgen
