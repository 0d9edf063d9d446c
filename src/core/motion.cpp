// SPDX-License-Identifier: MIT
#include "core/motion.h"

#include "core/bars.h"
#include "core/random_range.h"
#include "core/show_time.h"

namespace zorvik {

using irr::f32;
using irr::core::vector3df;

f32 titleScale(int clock) {
    // From the shrink's start to the drop that ends the title's part.
    const f32 left = static_cast<f32>(static_cast<double>(partEnd(Part::title) * bar - clock));
    // The span is two bars, 3550 ms, so one bar into the shrink, at clock 12425, 1775 / 3550
    // leaves half the size.
    const f32 span = static_cast<f32>(static_cast<double>((partEnd(Part::title) - shrinkTitleBar) * bar));
    return left / span;
}

f32 skyDomeTurn(int frameDelta) {
    return static_cast<f32>(frameDelta / 200.0);
}

f32 sphereSinkStep(int frameDelta) {
    return static_cast<f32>((-4 * frameDelta) / 1000.0);
}

f32 shardDirectionComponent(int draw) {
    return static_cast<f32>(draw / static_cast<double>(demoRandMax) - 0.5);
}

vector3df shardPosition(const vector3df& rest, const vector3df& direction, int clock, ShardStroke stroke) {
    // The subtraction stays in whole milliseconds and only its result becomes single precision; u
    // is negative until the stroke's offset is reached.
    const f32 u = static_cast<f32>(clock - partStart(Part::shards) * bar - stroke.offsetBars * bar);
    // The engine's vector division multiplies by the single-precision reciprocal; keep it that way.
    const vector3df travel = (direction * u) / static_cast<f32>(stroke.divisor);
    return stroke.sign > 0 ? rest + travel : rest - travel;
}

// Position and angle both grow linearly with s: halfway through the four bars, at 3550 ms, the
// plane is 45 units along turnedSlide and turned 45 degrees.
PlanePose swingPose(const vector3df& turnedSlide, int s) {
    const f32 elapsed = static_cast<f32>(static_cast<double>(s));
    const f32 span = static_cast<f32>(static_cast<double>(4 * bar));
    const vector3df position = ((turnedSlide * 90.0f) * elapsed) / span + vector3df(0.0f, -30.0f, 0.0f);
    const f32 angle = static_cast<f32>(s * 90.0 / (4.0 * bar));
    return {position, vector3df(180.0f, 0.0f, angle)};
}

int planeStep(int clock) {
    // Multiplying before the truncating division makes the steps: through bar 28 the remainder
    // runs from 7100 to 8874, and both ends give -4.
    return (-8 * (clock % (8 * bar))) / (8 * bar);
}

f32 planeSpin(int clock, int frameDelta) {
    // Integer division makes this 221 ms, so eight pulses take 1768 ms and slip 7 ms per bar.
    const int eighth = bar / 8;
    return static_cast<f32>((frameDelta * (static_cast<double>(clock % eighth) / eighth)) / 5.0);
}

} // namespace zorvik
