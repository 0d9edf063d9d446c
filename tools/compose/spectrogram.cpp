// SPDX-License-Identifier: MIT
#include "spectrogram.h"

#include "cues.h"
#include "fft.h"
#include "grid.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <stdexcept>

namespace zorvik {

namespace {

// Draws a stereo recording as a PNG: a heat map of frequency over time, a loudness strip below it,
// and bar marks on top. Each pixel column gets its own windowed FFT for the map and the RMS of the
// samples it spans for the strip. The columns must be painted before the ticks and cue lines,
// which are blended into what is already there, and the file is written last. Image ignores pixels
// outside its bounds, so marks may run over an edge.
constexpr int labelHeight = 12, spectrumHeight = 360, gap = 4, levelHeight = 60;
constexpr int height = labelHeight + spectrumHeight + gap + levelHeight;
constexpr int fftSize = 4096;
constexpr double lowestHz = 30.0, highestHz = 16000.0;
constexpr double floorDb = -105.0, topDb = -15.0;

// Digits 0 to 9 in a 3 x 5 pixel font, one row of three bits per line, top line first.
constexpr std::array<std::array<int, 5>, 10> digits = {{
    {7, 5, 5, 5, 7},
    {2, 6, 2, 2, 7},
    {7, 1, 7, 4, 7},
    {7, 1, 7, 1, 7},
    {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7},
    {7, 4, 7, 5, 7},
    {7, 1, 1, 1, 1},
    {7, 5, 7, 5, 7},
    {7, 5, 7, 1, 7},
}};

struct Rgb {
    unsigned char r, g, b;
};

// Black through violet, red and orange to pale yellow: loud is bright.
Rgb heat(double x) {
    constexpr std::array<std::array<double, 3>, 6> stops = {{
        {0, 0, 0},
        {40, 10, 90},
        {140, 20, 110},
        {225, 70, 40},
        {250, 170, 30},
        {255, 250, 200},
    }};
    x = std::clamp(x, 0.0, 1.0) * (stops.size() - 1);
    // The index stops at the last pair of stops, so x = 1 gives i = 4 and f = 1, the final colour,
    // without reading past the table. An x of 0.5 becomes 2.5, halfway between the third and
    // fourth stops.
    const std::size_t i = std::min<std::size_t>(static_cast<std::size_t>(x), stops.size() - 2);
    const double f = x - i;
    auto mix = [&](int c) {
        return static_cast<unsigned char>(stops[i][c] + (stops[i + 1][c] - stops[i][c]) * f);
    };
    return {mix(0), mix(1), mix(2)};
}

// RGB bytes packed row by row from the top, black until painted.
class Image {
  public:
    Image(int pixelsWide, int pixelsHigh)
        : width(pixelsWide), height(pixelsHigh), pixels(std::size_t(pixelsWide) * pixelsHigh * 3, 0) {}
    void set(int x, int y, Rgb c) {
        if (x >= 0 && x < width && y >= 0 && y < height) {
            unsigned char* p = &pixels[(std::size_t(y) * width + x) * 3];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
        }
    }
    // An alpha of 0 keeps the pixel and 1 replaces it. The differences are signed ints, so a dark
    // colour over a bright pixel lowers it instead of wrapping.
    void blend(int x, int y, Rgb c, double alpha) {
        if (x >= 0 && x < width && y >= 0 && y < height) {
            unsigned char* p = &pixels[(std::size_t(y) * width + x) * 3];
            p[0] = static_cast<unsigned char>(p[0] + (c.r - p[0]) * alpha);
            p[1] = static_cast<unsigned char>(p[1] + (c.g - p[1]) * alpha);
            p[2] = static_cast<unsigned char>(p[2] + (c.b - p[2]) * alpha);
        }
    }
    // The value must not be negative, because every character is used as an index into the digit
    // table.
    void number(int centreX, int top, int value, Rgb c) {
        const std::string text = std::to_string(value);
        // A digit takes three columns and a blank one, and the last blank is not counted: two
        // digits are 7 wide and start 3 left of the centre.
        int x = centreX - (static_cast<int>(text.size()) * 4 - 1) / 2;
        for (char ch : text) {
            for (int row = 0; row < 5; ++row) {
                for (int col = 0; col < 3; ++col) {
                    // The highest of the three bits is the left column, so a row of 6 lights the
                    // left and middle pixels.
                    if (digits[ch - '0'][row] & (4 >> col)) {
                        set(x + col, top + row, c);
                    }
                }
            }
            x += 4;
        }
    }
    void save(const std::string& path) const {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = width;
        image.height = height;
        image.format = PNG_FORMAT_RGB;
        // The stride is three bytes per pixel because rows have no padding. On failure libpng
        // returns 0 and leaves its reason in image.message.
        if (!png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), width * 3, nullptr)) {
            throw std::runtime_error("cannot write " + path + ": " + image.message);
        }
    }

  private:
    int width, height;
    std::vector<unsigned char> pixels;
};

} // namespace

void drawSpectrogram(const std::vector<float>& left, const std::vector<float>& right, const std::string& path,
                     int pixelsPerBar) {
    const long samples = static_cast<long>(std::min(left.size(), right.size()));
    const double samplesPerPixel = samplesPerBar / pixelsPerBar;
    // Rounded up so that a last, partly filled column is still drawn.
    const int width = static_cast<int>(std::ceil(samples / samplesPerPixel));
    Image image(width, height);

    std::array<double, fftSize> window;
    for (int i = 0; i < fftSize; ++i) {
        // A Hann window fades both ends of the block to zero, so that cutting it out of the sound
        // does not smear energy across the bins.
        window[i] = 0.5 - 0.5 * std::cos(2.0 * M_PI * i / fftSize);
    }
    const double binHz = double(sampleRate) / fftSize;
    // Power normalised so that a full-scale sine reads 0 dB.
    const double norm = 4.0 / (fftSize * fftSize * 0.25);
    std::vector<std::complex<double>> data(fftSize);
    for (int x = 0; x < width; ++x) {
        const long centre = static_cast<long>((x + 0.5) * samplesPerPixel);
        for (int i = 0; i < fftSize; ++i) {
            const long at = centre - fftSize / 2 + i;
            // Samples beyond either end count as silence. The channels are averaged, so sound in
            // opposite phase cancels here but still shows in the level strip, which adds their
            // energies.
            const double v = at >= 0 && at < samples ? 0.5 * (left[at] + right[at]) : 0.0;
            data[i] = v * window[i];
        }
        fft(data);
        for (int y = 0; y < spectrumHeight; ++y) {
            // Each row covers a band of frequencies: the mean power of its bins.
            const double f0 = lowestHz * std::pow(highestHz / lowestHz, double(y) / spectrumHeight);
            const double f1 = lowestHz * std::pow(highestHz / lowestHz, double(y + 1) / spectrumHeight);
            // The band is rounded outward to whole bins, so a low row narrower than one bin still
            // has something to read. Starting at bin 1 leaves out any constant offset.
            const int b0 = std::max(1, static_cast<int>(std::floor(f0 / binHz)));
            const int b1 = std::max(b0, static_cast<int>(std::ceil(f1 / binHz)));
            double power = 0;
            int bins = 0;
            for (int b = b0; b <= b1 && b < fftSize / 2; ++b, ++bins) {
                // A full-scale sine centred on a bin peaks at fftSize / 4 under this window;
                // squared and multiplied by norm, that is 1, or 0 dB.
                power += std::norm(data[b]) * norm;
            }
            power /= std::max(1, bins);
            const double db = 10.0 * std::log10(power + 1e-30);
            // Rows count downward, so the lowest band goes on the map's bottom line, 371. A level
            // of -60 dB gives 45 / 90 = 0.5, the middle of the colours.
            image.set(x, labelHeight + spectrumHeight - 1 - y, heat((db - floorDb) / (topDb - floorDb)));
        }
        // The level strip: RMS over the pixel's span, from -40 dBFS at the bottom to 0 at the top.
        double energy = 0;
        // One column's end is computed just as the next one's start, so no sample is skipped or
        // counted twice.
        const long from = static_cast<long>(x * samplesPerPixel),
                   to = std::min(samples, static_cast<long>((x + 1) * samplesPerPixel));
        for (long i = from; i < to; ++i) {
            energy += 0.5 * (double(left[i]) * left[i] + double(right[i]) * right[i]);
        }
        const double rmsDb = 10.0 * std::log10(energy / std::max(1L, to - from) + 1e-30);
        // An RMS of -10 dB fills 30 / 40 of the strip, 45 of its 60 rows.
        const int bar = static_cast<int>(std::clamp((rmsDb + 40.0) / 40.0, 0.0, 1.0) * levelHeight);
        for (int y = 0; y < levelHeight; ++y) {
            image.set(x, height - 1 - y, y < bar ? Rgb{90, 200, 120} : Rgb{18, 18, 24});
        }
    }
    // Faint ticks every four bars, bright lines and numbers on the cue bars.
    for (int bar = 0; bar * samplesPerBar < samples; bar += 4) {
        for (int y = labelHeight; y < labelHeight + spectrumHeight; y += 3) {
            image.blend(bar * pixelsPerBar, y, {200, 200, 200}, 0.35);
        }
    }
    // These go on after the ticks, so a cue line stays the stronger mark where both share a bar.
    for (int bar : markedBars) {
        const int x = bar * pixelsPerBar;
        for (int y = labelHeight; y < height; ++y) {
            image.blend(x, y, {80, 230, 255}, 0.7);
        }
        image.number(x, 3, bar, {80, 230, 255});
    }
    image.save(path);
}

} // namespace zorvik
