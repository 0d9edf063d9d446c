// SPDX-License-Identifier: MIT
#include "speech.h"

#include "grid.h"

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cwctype>
#include <stdexcept>

namespace zorvik {

namespace {

// Words per minute, slowest first: each word takes the slowest that fits its slot. A sung word is drawn
// out over its note as far as its slot allows (80 is the slowest espeak-ng speaks); a word much shorter than
// its note leaves the bar quiet between words, and the mix lurches with every word.
constexpr int rates[] = {80, 95, 110, 135, 165, 200, 240, 290, 350, 430};
// Flat pitch: the voice becomes a carrier of vowels and consonants, and the vocoder gives it its notes.
constexpr int pitch = 38;

int collect(short* samples, int count, espeak_EVENT* events) {
    auto* out = static_cast<std::vector<short>*>(events->user_data);
    if (samples && out) {
        out->insert(out->end(), samples, samples + count);
    }
    return 0;
}

// espeak speaks at 22050 Hz; doubling the rate puts a windowed-sinc interpolated sample between each pair.
std::vector<float> upsample(const std::vector<short>& in) {
    constexpr int half = 12;
    static const std::array<double, 2 * half> kernel = [] {
        std::array<double, 2 * half> k{};
        for (int j = 0; j < 2 * half; ++j) {
            const double x = j - half + 0.5;
            const double window = 0.5 + 0.5 * std::cos(M_PI * x / half);
            k[j] = std::sin(M_PI * x) / (M_PI * x) * window;
        }
        return k;
    }();
    const long n = static_cast<long>(in.size());
    std::vector<float> out(2 * n);
    for (long i = 0; i < n; ++i) {
        out[2 * i] = in[i] / 32768.0f;
        double v = 0;
        for (int j = 0; j < 2 * half; ++j) {
            const long at = i + j - half + 1;
            if (at >= 0 && at < n) {
                v += kernel[j] * in[at];
            }
        }
        out[2 * i + 1] = static_cast<float>(v / 32768.0);
    }
    return out;
}

std::vector<float> trimSilence(const std::vector<float>& in) {
    constexpr float threshold = 0.01f;
    long a = 0, b = static_cast<long>(in.size());
    while (a < b && std::fabs(in[a]) < threshold) {
        ++a;
    }
    while (b > a && std::fabs(in[b - 1]) < threshold) {
        --b;
    }
    return std::vector<float>(in.begin() + a, in.begin() + b);
}

} // namespace

Speaker::Speaker() {
    espeak_ng_InitializePath(nullptr);
    espeak_ng_ERROR_CONTEXT context = nullptr;
    if (espeak_ng_Initialize(&context) != ENS_OK) {
        espeak_ng_ClearErrorContext(&context);
        throw std::runtime_error("espeak-ng cannot start: is espeak-ng-data installed?");
    }
    if (espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr) != ENS_OK) {
        throw std::runtime_error("espeak-ng cannot prepare its output");
    }
    espeak_SetSynthCallback(collect);
    if (espeak_ng_SetVoiceByName("de") != ENS_OK) {
        throw std::runtime_error("espeak-ng has no German voice (\"de\")");
    }
    espeak_SetParameter(espeakPITCH, pitch, 0);
    espeak_SetParameter(espeakRANGE, 0, 0);
    if (espeak_ng_GetSampleRate() * 2 != sampleRate) {
        throw std::runtime_error("espeak-ng speaks at an unexpected sample rate");
    }
}

Speaker::~Speaker() {
    espeak_ng_Terminate();
}

std::vector<float> Speaker::synthesize(const std::string& text, int rate) {
    espeak_SetParameter(espeakRATE, rate, 0);
    std::vector<short> samples;
    if (espeak_ng_Synthesize(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_AUTO, nullptr,
                             &samples) != ENS_OK ||
        espeak_ng_Synchronize() != ENS_OK) {
        throw std::runtime_error("espeak-ng failed on \"" + text + "\"");
    }
    return trimSilence(upsample(samples));
}

std::vector<float> Speaker::speak(const std::wstring& word, double maxSeconds) {
    // Spoken in lower case: some upper-case words would otherwise be spelled out as abbreviations.
    std::string text;
    for (wchar_t c : word) {
        text.push_back(static_cast<char>(std::towlower(c)));
    }
    const std::size_t limit = static_cast<std::size_t>(maxSeconds * sampleRate);
    std::vector<float> spoken;
    for (int rate : rates) {
        spoken = synthesize(text, rate);
        if (spoken.size() <= limit) {
            return spoken;
        }
    }
    spoken.resize(limit);
    const std::size_t fade = std::min<std::size_t>(limit, sampleRate / 100);
    for (std::size_t i = 0; i < fade; ++i) {
        spoken[limit - 1 - i] *= static_cast<float>(i) / fade;
    }
    return spoken;
}

} // namespace zorvik
