// SPDX-License-Identifier: MIT
#pragma once

// Pictures decoded in a fixed order on a thread of their own, taken by name on the main thread as the
// textures are made. Decoding is CPU work that can go on while the main thread waits for the X server or
// draws; the textures themselves are made where the GL context is, on the main thread, in the order they
// always were.

#include <irrlicht.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zorvik {

// One decoded picture and the mipmap levels made from it (empty where none were made).
struct DecodedPicture {
    irr::video::IImage* picture = nullptr; // the taker's to drop; null when it could not be decoded
    std::vector<irr::u32> levels;
};

class DecodingQueue {
  public:
    using Decode = std::function<DecodedPicture(const std::string& name)>;

    // Starts decoding the names in their order, one after the other, with decode.
    DecodingQueue(std::vector<std::string> names, Decode decode);
    // Waits for the thread to end; drops the pictures nobody took.
    ~DecodingQueue();
    DecodingQueue(const DecodingQueue&) = delete;
    DecodingQueue& operator=(const DecodingQueue&) = delete;

    // True when the name (without regard to case) is among those decoded here and not taken yet.
    bool holds(const std::string& name) const;

    // The picture of that name once it is decoded, waiting for it as long as it takes; what the queue
    // does not hold gives an empty result at once.
    DecodedPicture take(const std::string& name);

    // Waits until every name has been decoded.
    void finish();

  private:
    struct Entry {
        std::string name;
        DecodedPicture decoded;
        bool done = false;
        bool taken = false;
    };
    int indexOf(const std::string& name) const; // -1 when not held

    Decode decode_;
    std::vector<Entry> entries_;
    mutable std::mutex mutex_;
    std::condition_variable decodedOne_;
    std::thread worker_;
};

} // namespace zorvik
