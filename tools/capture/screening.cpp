// SPDX-License-Identifier: MIT
#include "screening.h"

#include <array>
#include <cmath>
#include <limits>

namespace zorvik {
namespace {

using Limits = ScreeningLimits;
// Turns frames into counts of flashes, red flashes and striped area for each second of music. add
// feeds the pixels, and the mean colours of the screen and its quadrants, to swing trackers, looks
// for stripes along rows and columns, and stores the outcome as one FrameEvents. seconds later
// slides a one-second window over those events and keeps the peaks. The trackers carry their state
// from frame to frame and the window only moves forward, so frames must be added in clock order.
constexpr float noDarkLimit = std::numeric_limits<float>::infinity(); // the red measure has none
constexpr int regions = 5;

// sRGB bytes to linear light.
const std::array<float, 256>& linearLight() {
    // Built on the first call and kept, which spares a power function for three channels of each
    // pixel.
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const float c = i / 255.0f;
            // The sRGB curve is a straight line near black and a power above it: byte 10 (0.039)
            // takes the line, byte 11 (0.043) the power.
            t[i] = c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
        }
        return t;
    }();
    return table;
}

// The weights add up to 1, so full white gives exactly the white limit's luminance.
float luminanceOf(float r, float g, float b) {
    return Limits::white * (0.2126f * r + 0.7152f * g + 0.0722f * b);
}

// The red measure, (R - G - B) x 320 and never below 0, is followed for every colour, so that it moves
// smoothly; only a swing with a saturated red at one end of it counts.
struct RedSample {
    float value;
    bool saturated;
};

RedSample redOf(float r, float g, float b) {
    const float sum = r + g + b;
    // Without the test on the sum, black would pass as a saturated red, since 0 >= 0.8 x 0.
    return {std::max(0.0f, r - g - b) * Limits::redScale, sum > 0 && r >= Limits::redSaturation * sum};
}

// A red transition, or 0; `saturated` remembers a saturated red since the last swing, which began there.
int redTransition(SwingTracker& tracker, std::uint8_t& saturated, RedSample sample) {
    const int transition = tracker.advance(sample.value, Limits::swing, noDarkLimit);
    // Either end of the swing may be the saturated one. A saturated red fading to grey counts
    // through the remembered flag, though the grey sample itself is not saturated.
    const bool counts = transition != 0 && (saturated || sample.saturated);
    saturated = transition != 0 ? sample.saturated : saturated || sample.saturated;
    return counts ? transition : 0;
}

// A transition made at once by at least a quarter of the pixels, in each direction. A run of them in one
// direction (a fade reaching the pixels a frame apart) counts once; both directions in one frame (a
// pattern sliding by) count twice.
int inStepTransitions(long rising, long falling, long pixels, int& lastDirection) {
    const bool up = rising >= Limits::area * pixels, down = falling >= Limits::area * pixels;
    if (up && down) {
        // With no direction remembered, the next one-way transition counts whichever way it goes.
        lastDirection = 0;
        return 2;
    }
    const int direction = up ? 1 : down ? -1 : 0;
    // A frame without a transition leaves lastDirection alone, so a fade whose pixels arrive with
    // gaps between them still counts once.
    if (direction == 0 || direction == lastDirection)
        return 0;
    lastDirection = direction;
    return 1;
}

} // namespace

// Waiting for a rise it follows the lowest value, waiting for a fall the highest, and before the
// first transition both. With a swing of 20, the values 10, 25, 31, 40, 19 give 0, 0, +1, 0, -1:
// 31 is 21 above the low of 10, and 19 is 21 below the high of 40. A climb from 170 to 200 gives
// nothing when the darker state must be below 160.
int SwingTracker::advance(float value, float swing, float darkBelow) {
    if (!started) {
        low = high = value;
        started = true;
        return 0;
    }
    if (direction <= 0) {
        low = std::min(low, value);
        if (value - low >= swing && low < darkBelow) {
            direction = 1;
            // high may still hold the peak before the last fall, so it restarts here and the next
            // fall is measured from this climb.
            high = value;
            return 1;
        }
    }
    if (direction >= 0) {
        high = std::max(high, value);
        if (high - value >= swing && value < darkBelow) {
            direction = -1;
            low = value;
            return -1;
        }
    }
    return 0;
}

// Runs a swing tracker along the line in space, as add does over time, and records where each
// swing began. It only sets marks and never clears them, so the caller must start from zeros.
void markRegularStripes(const float* values, int count, int step, std::uint8_t* marks) {
    // The centres of the stripes: the extremes between which the line swings.
    std::vector<int> turns;
    SwingTracker tracker;
    int lowAt = 0, highAt = 0;
    for (int i = 0; i < count; ++i) {
        const float v = values[static_cast<std::size_t>(i) * step];
        const int transition = tracker.advance(v, Limits::swing, Limits::darkBelow);
        if (transition != 0)
            turns.push_back(transition > 0 ? lowAt : highAt);
        // On a flat stretch the position moves along with each equal value, so the last pixel of
        // the extreme is taken.
        if (tracker.low == v)
            lowAt = i;
        if (tracker.high == v)
            highAt = i;
    }
    // Runs of stripes whose period (from one extreme to the next of its kind) keeps within the drift.
    const int turnsNeeded = 2 * Limits::stripePairs;
    // Period k reaches from turn k - 1 to turn k + 1, so 12 turns have 10 periods. With fewer than
    // three turns the loop does not run.
    const int periods = static_cast<int>(turns.size()) - 2;
    int start = 0;
    for (int k = 1; k <= periods; ++k) {
        // The last period ends its run without a comparison, which also keeps turns[k + 2] within
        // the vector. Otherwise a period of 10 may be followed by one of 12 but not of 14, as 4
        // exceeds 0.3 x 10.
        const bool ends =
            k == periods || std::abs((turns[k + 2] - turns[k]) - (turns[k + 1] - turns[k - 1])) >
                                Limits::periodDrift * (turns[k + 1] - turns[k - 1]);
        if (!ends)
            continue;
        const int first = start, last = k + 1; // the turns of the run
        if (last - first + 1 >= turnsNeeded)
            for (int i = turns[first]; i <= turns[last]; ++i)
                marks[static_cast<std::size_t>(i) * step] = 1;
        // The next run begins with period k + 1, whose first turn is k, so neighbouring runs share
        // two turns.
        start = k;
    }
}

// The other vectors take their size from pixelFlash, which must stay declared before them.
Screening::Screening(int pixelsWide, int pixelsHigh)
    : width(pixelsWide), height(pixelsHigh), pixelFlash(static_cast<std::size_t>(pixelsWide) * pixelsHigh),
      pixelRed(pixelFlash.size()), pixelSaturated(pixelFlash.size()), luminance(pixelFlash.size()),
      marks(pixelFlash.size()) {}

void Screening::add(const Picture& picture, int clock) {
    const std::array<float, 256>& linear = linearLight();
    FrameEvents frame{};
    frame.clock = clock;
    long rising = 0, falling = 0, redRising = 0, redFalling = 0;
    double sums[regions][3] = {};
    long areas[regions] = {};
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = picture.row(y);
        for (int x = 0; x < width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * width + x;
            const float r = linear[row[x * 4]], g = linear[row[x * 4 + 1]], b = linear[row[x * 4 + 2]];
            const float lum = luminanceOf(r, g, b);
            luminance[i] = lum;
            const int flash = pixelFlash[i].advance(lum, Limits::swing, Limits::darkBelow);
            rising += flash > 0;
            falling += flash < 0;
            const int red = redTransition(pixelRed[i], pixelSaturated[i], redOf(r, g, b));
            redRising += red > 0;
            redFalling += red < 0;
            // 1 is bottom left, 2 bottom right, 3 top left and 4 top right, as y counts from the
            // bottom; 0 is kept for the whole screen.
            const int quadrant = 1 + (x >= width / 2) + 2 * (y >= height / 2);
            sums[quadrant][0] += r;
            sums[quadrant][1] += g;
            sums[quadrant][2] += b;
            ++areas[quadrant];
        }
    }
    for (int q = 1; q < regions; ++q) {
        for (int c = 0; c < 3; ++c)
            sums[0][c] += sums[q][c];
        areas[0] += areas[q];
    }
    for (int region = 0; region < regions; ++region) {
        // A picture one pixel wide has no left quadrants, and their means would divide by zero.
        if (areas[region] == 0)
            continue;
        const float r = static_cast<float>(sums[region][0] / areas[region]);
        const float g = static_cast<float>(sums[region][1] / areas[region]);
        const float b = static_cast<float>(sums[region][2] / areas[region]);
        // Luminance is linear in the three channels, so that of the mean colour is also the mean
        // of the pixels' luminances. Either direction is stored as 1.
        frame.flashMeans[region] =
            meanFlash[region].advance(luminanceOf(r, g, b), Limits::swing, Limits::darkBelow) != 0;
        frame.redMeans[region] = redTransition(meanRed[region], meanSaturated[region], redOf(r, g, b)) != 0;
    }
    const long pixels = static_cast<long>(width) * height;
    frame.flashInStep = inStepTransitions(rising, falling, pixels, lastFlashStep);
    frame.redInStep = inStepTransitions(redRising, redFalling, pixels, lastRedStep);

    // The rows and columns below share these marks, so a pixel striped both ways counts once.
    std::fill(marks.begin(), marks.end(), 0);
    for (int y = 0; y < height; ++y)
        markRegularStripes(&luminance[static_cast<std::size_t>(y) * width], width, 1,
                           &marks[static_cast<std::size_t>(y) * width]);
    for (int x = 0; x < width; ++x)
        markRegularStripes(&luminance[x], height, width, &marks[x]);
    long marked = 0;
    for (std::uint8_t m : marks)
        marked += m;
    frame.pattern = pixels ? static_cast<double>(marked) / pixels : 0;
    events.push_back(frame);
}

std::vector<SecondFigures> Screening::seconds() const {
    std::vector<SecondFigures> result;
    if (events.empty())
        return result;
    const int firstSecond = events.front().clock / 1000;
    // Seconds between the first and last that got no frame keep an entry of zeros.
    result.resize(events.back().clock / 1000 - firstSecond + 1);
    for (std::size_t i = 0; i < result.size(); ++i)
        result[i].second = firstSecond + static_cast<int>(i);

    // Running sums over the frames of the last second of music, up to and including each frame.
    int flashMeans[regions] = {}, redMeans[regions] = {}, flashInStep = 0, redInStep = 0;
    std::size_t oldest = 0;
    for (const FrameEvents& frame : events) {
        auto add = [](const FrameEvents& f, int sign, int* flash, int* red, int& flashStep, int& redStep) {
            for (int r = 0; r < regions; ++r) {
                flash[r] += sign * f.flashMeans[r];
                red[r] += sign * f.redMeans[r];
            }
            flashStep += sign * f.flashInStep;
            redStep += sign * f.redInStep;
        };
        add(frame, 1, flashMeans, redMeans, flashInStep, redInStep);
        // The window is open at its old end: a frame at 2000 ms drops one at 1000 and keeps one at
        // 1001. No bounds check is needed, as the loop stops at the current frame at the latest.
        for (; events[oldest].clock <= frame.clock - 1000; ++oldest)
            add(events[oldest], -1, flashMeans, redMeans, flashInStep, redInStep);

        SecondFigures& s = result[frame.clock / 1000 - firstSecond];
        ++s.frames;
        // Regions are not added together: 4 transitions in one quadrant and 3 in another give 4.
        s.flashMeans = std::max(s.flashMeans, *std::max_element(flashMeans, flashMeans + regions));
        s.redMeans = std::max(s.redMeans, *std::max_element(redMeans, redMeans + regions));
        s.flashInStep = std::max(s.flashInStep, flashInStep);
        s.redInStep = std::max(s.redInStep, redInStep);
        s.patternPeak = std::max(s.patternPeak, frame.pattern);
        s.patternFrames += frame.pattern > Limits::area;
    }
    return result;
}

} // namespace zorvik
