// SPDX-License-Identifier: MIT
#pragma once

// Screening for photosensitive hazards: frames in, per-second figures out. It follows the broadcasters'
// rules of thumb (a white of 200 cd/m²; a transition is a swing of at least 20 cd/m² whose darker state is
// below 160; more than three flashes, six transitions, in any one second is too many; a saturated red counts
// on its own; a regular high-contrast pattern must not fill more than a quarter of the screen). It is a
// screening aid, not a certified analyser: docs/reliability.md says what it measures and what it leaves out.

#include "picture.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace zorvik {

// The thresholds, in one place for the measures, the report and the tests.
struct ScreeningLimits {
    static constexpr float white = 200.0f;         // cd/m² of a full-white pixel
    static constexpr float swing = 20.0f;          // cd/m² a transition must change by
    static constexpr float darkBelow = 160.0f;     // cd/m² its darker state must be under
    static constexpr float redSaturation = 0.8f;   // R / (R + G + B), linear light, of a saturated red
    static constexpr float redScale = 320.0f;      // the red measure: (R - G - B) x 320, at least 0
    static constexpr int transitionsPerSecond = 6; // three flashes, each a pair of opposing transitions
    static constexpr double area = 0.25;           // share of the screen: in-step transitions, patterns
    static constexpr int stripePairs = 6;          // a pattern has more than five light-dark pairs
    static constexpr double periodDrift = 0.3;     // next stripe period within 30 % of the one before
};

// The figures of one second of music (frames with clocks in [second, second + 1) s). Each count is the
// largest in any one-second window that ends within this second.
struct SecondFigures {
    int second = 0;
    int frames = 0;
    int flashMeans = 0;  // transitions of the mean luminance of the screen or one of its quadrants
    int flashInStep = 0; // transitions made at once, in one direction, by at least a quarter of the pixels
    int redMeans = 0;    // the same two for the red measure
    int redInStep = 0;
    double patternPeak = 0; // the largest share of the screen covered by a regular pattern in one frame
    int patternFrames = 0;  // frames in which that share is over a quarter

    bool flashOver() const {
        return std::max(flashMeans, flashInStep) > ScreeningLimits::transitionsPerSecond;
    }
    bool redOver() const { return std::max(redMeans, redInStep) > ScreeningLimits::transitionsPerSecond; }
    bool patternOver() const { return patternFrames > 0; }
    bool over() const { return flashOver() || redOver() || patternOver(); }
};

// One luminance (or red measure) over time: counts each swing of at least `swing` between opposing
// extremes whose darker state is below `darkBelow`, once, in the frame it reaches the swing. Small
// reversals on the way do not reset it, so noise does not hide a slow swing nor make one of its own.
struct SwingTracker {
    float low = 0;
    float high = 0;
    std::int8_t direction = 0; // 0 before the first transition, then the direction of the last one
    bool started = false;

    // +1 or -1 when a rising or falling transition completes with this value, else 0.
    int advance(float value, float swing, float darkBelow);
};

// Marks the pixels of a line (a row or a column of luminances, `step` apart in `values`) that lie within a
// regular pattern: more than five light-dark pairs of stripes of at least the swing, each period within
// the drift of the one before. `marks` is laid out like `values`.
void markRegularStripes(const float* values, int count, int step, std::uint8_t* marks);

class Screening {
  public:
    // Frames of width x height pixels, drawn at music clocks given with each frame.
    Screening(int width, int height);

    // The frame at this music clock (ms). Frames come in order of their clocks.
    void add(const Picture& picture, int clock);

    // One entry per second from the first frame's second to the last one's.
    std::vector<SecondFigures> seconds() const;

  private:
    struct FrameEvents {
        int clock;
        int flashMeans[5]; // screen, then the four quadrants
        int redMeans[5];
        int flashInStep;
        int redInStep;
        double pattern;
    };

    int width;
    int height;
    std::vector<SwingTracker> pixelFlash, pixelRed;
    std::vector<std::uint8_t> pixelSaturated; // a saturated red since the pixel's last red swing
    SwingTracker meanFlash[5], meanRed[5];
    std::uint8_t meanSaturated[5] = {};
    int lastFlashStep = 0, lastRedStep = 0; // direction of the last in-step transition, 0 when both
    std::vector<float> luminance;
    std::vector<std::uint8_t> marks;
    std::vector<FrameEvents> events;
};

} // namespace zorvik
