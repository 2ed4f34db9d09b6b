// How a rubbing step shows the child how far it has got. A step counts its moves in a
// picture's opacity, but a picture at four fifths of its opacity looks as good as finished:
// the framework draws a rubbed picture through a curve that keeps it plainly unfinished until
// the last twentieth of the count and finished when it counts. Where the counted picture is
// never seen (the teeth's target), a cue the level's data names shows the progress instead:
// a picture that grows with it, and a shine where the step ends.
#pragma once

#include "game/level/tool_spec.h"

namespace cradle {

// A cue of the level's data: while `counter` is rubbed, `grows` (a sprite of the scene
// table, clear at the start) grows and thickens with the count; when it counts, `grows` fades
// and a small burst of `shine` (a particle file) lights up where `grows` is, or where the
// counter is when nothing grows.
struct ProgressCue {
  const char* counter = nullptr;
  const char* grows = nullptr;
  const char* shine = nullptr;
};

// The share of a rubbing step's count that its picture shows, 0..1, for a move count's share
// `done`: two thirds of the way at 95 % of the count, and all of it at the count.
float shownProgress(float done);

// The curves a rubbed picture is drawn through, by the way its opacity goes.
int rubbedUpLook(int opacity);
int rubbedDownLook(int opacity);

// How far a rubbing opacity has got, 0..1, by the way it goes.
float rubbedShare(int opacity, RubWay way);

}  // namespace cradle
