// SPDX-License-Identifier: MIT
#pragma once

#include "platform/player/wave_out.h"

#include <memory>

namespace zorvik::testing {

// An output that hands everything on to another one: the base of the tests' outputs, which change one
// thing about a real one. The rate it reports may differ from the other's, which then paces it.
class ForwardingWaveOut : public WWaveOut {
  public:
    ForwardingWaveOut(std::unique_ptr<WWaveOut> other, unsigned rate)
        : WWaveOut(rate, other->channels()), inner(std::move(other)) {}
    explicit ForwardingWaveOut(std::unique_ptr<WWaveOut> other)
        : WWaveOut(other->rate(), other->channels()), inner(std::move(other)) {}

    std::size_t write(const std::int16_t* samples, std::size_t frames) override {
        return inner->write(samples, frames);
    }
    void flush() override { inner->flush(); }
    std::int64_t idleTime() override { return inner->idleTime(); }
    std::uint64_t played() override { return inner->played(); }
    bool paused() override { return inner->paused(); }
    void stop() override { inner->stop(); }

  protected:
    std::unique_ptr<WWaveOut> inner;
};

} // namespace zorvik::testing
