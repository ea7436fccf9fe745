// The parts of the bullet-track table, each filled by its own file; only TrackDefine.cpp uses
// this header.
#pragma once

#include "data/TrackDefine.h"

void addHeroTracks(TrackTable& t);
void addEnemyTracks(TrackTable& t);
void addBossTracks(TrackTable& t);

// Entries that fire one after another at headings from `from` to `to` degrees (`steps` of
// them, `time` apart), the last followed by `edelay`: a sweeping stream.
BulletTrack sweepTrack(float from, float to, int steps, float time, float edelay,
                       const BulletSpec& bullet);
