// SPDX-License-Identifier: MIT
#pragma once

// Spoken words from espeak-ng's German voice, flat in pitch, at the piece's sample rate.

#include <string>
#include <vector>

namespace zorvik {

class Speaker {
  public:
    // Throws std::runtime_error when espeak-ng or its German voice is missing.
    Speaker();
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;
    ~Speaker();

    // The word spoken as slowly as fits in maxSeconds, silence trimmed from both ends. A word that does not
    // fit even at the fastest rate is cut at maxSeconds with a short fade.
    std::vector<float> speak(const std::wstring& word, double maxSeconds);

  private:
    std::vector<float> synthesize(const std::string& text, int rate);
};

} // namespace zorvik
