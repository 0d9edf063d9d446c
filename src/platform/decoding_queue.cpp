// SPDX-License-Identifier: MIT
#include "platform/decoding_queue.h"

#include <strings.h>

namespace zorvik {

DecodingQueue::DecodingQueue(std::vector<std::string> names, Decode decode) : decode_(std::move(decode)) {
    for (std::string& name : names)
        entries_.push_back({std::move(name), {}, false, false});
    // Started after the list is complete: entries_ is not resized from here on, so references to
    // its elements stay valid in both threads.
    worker_ = std::thread([this] {
        for (Entry& entry : entries_) {
            // Decoding runs outside the lock, so holds and take on other pictures need not wait
            // for it.
            DecodedPicture decoded = decode_(entry.name);
            std::lock_guard<std::mutex> lock(mutex_);
            entry.decoded = std::move(decoded);
            entry.done = true;
            decodedOne_.notify_all();
        }
    });
}

DecodingQueue::~DecodingQueue() {
    finish();
    // The thread has ended, so no lock is needed. The taken flag decides who drops: moving a
    // DecodedPicture out leaves its raw pointer behind in the entry.
    for (Entry& entry : entries_) {
        if (!entry.taken && entry.decoded.picture)
            entry.decoded.picture->drop();
    }
}

// The caller holds mutex_. Taken entries are skipped, so a name listed twice can be taken twice,
// in list order.
int DecodingQueue::indexOf(const std::string& name) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].taken && strcasecmp(entries_[i].name.c_str(), name.c_str()) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

bool DecodingQueue::holds(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return indexOf(name) >= 0;
}

DecodedPicture DecodingQueue::take(const std::string& name) {
    std::unique_lock<std::mutex> lock(mutex_);
    const int index = indexOf(name);
    if (index < 0)
        return {};
    Entry& entry = entries_[static_cast<std::size_t>(index)];
    // The wait releases the mutex, which lets the worker store its result.
    decodedOne_.wait(lock, [&] { return entry.done; });
    entry.taken = true;
    return std::move(entry.decoded);
}

void DecodingQueue::finish() {
    // A second call, such as the destructor's after an explicit finish, finds nothing to join.
    if (worker_.joinable())
        worker_.join();
}

} // namespace zorvik
