// Trigonometry that gives the same bits on every platform: the C libraries of the desktop and
// the browser round sin and cos differently, and a particle one bit off drifts into a
// different picture. Only IEEE basic operations (exact on every target) are used.
#pragma once

namespace engine {

float portableSin(float radians);
float portableCos(float radians);
// The length of (x, y), rounded once from double.
float portableHypot(float x, float y);

}  // namespace engine
