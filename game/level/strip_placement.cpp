#include "game/level/strip_placement.h"

#include "engine/director/view.h"
#include "game/shared/game_state.h"

namespace cradle {

float stripDrop(const engine::View* view) {
  if (!view) return 0;
  const float below = view->safeRectInPoints().min_y;  // the frame's bottom edge is at 0
  // Less than half a point is the rounding of a frame fitted to whole pixels, not a band.
  if (below > -0.5f) return 0;
  return below * DESIGN_HEIGHT / view->visibleSize().height;
}

}  // namespace cradle
