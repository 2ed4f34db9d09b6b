// Where the tool strip sits on screens of every shape. On a screen taller than the frame's
// 3:4 the frame leaves a band of scenery below itself; the strip, and everything that lives
// in it or leaves it with a tool, goes down into that band, to the safe area's bottom edge,
// where a small child's hands hold the phone. On a screen of 3:4 or wider it stays where the
// frame has it. Everything else keeps its place in the frame.
#pragma once

namespace engine {
class View;
}

namespace cradle {

// How far the strip goes down from its place in the frame, in design points (0 or less);
// none without a view.
float stripDrop(const engine::View* view);

}  // namespace cradle
