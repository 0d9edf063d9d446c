// SPDX-License-Identifier: MIT
// The queue that decodes pictures on a thread of its own: it decodes each name once, in order, off the
// main thread; the taker gets each picture as decoded, waiting for it if need be, by any case of its name;
// what it does not hold comes back empty at once; and what nobody took is dropped.
#include "platform/decoding_queue.h"
#include "platform/globals.h"
#include "support/null_device.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <mutex>
#include <thread>

using namespace zorvik;

namespace {

// A picture stands for its name through its first level: the index of the name in the queue.
struct Decoded {
    std::mutex mutex;
    std::vector<std::string> order;
    std::vector<std::thread::id> threads;
};

} // namespace

TEST(DecodingQueue, EachNameIsDecodedOnceInOrderOffTheMainThreadAndTakenByAnyCase) {
    Decoded decoded;
    std::promise<void> releaseSecond;
    std::shared_future<void> second = releaseSecond.get_future().share();
    const std::vector<std::string> names = {"a.jpg", "B.png", "c.jpg"};
    DecodingQueue queue(names, [&](const std::string& name) {
        if (name == "B.png")
            second.wait(); // the taker asks before this one is done
        std::lock_guard<std::mutex> lock(decoded.mutex);
        decoded.order.push_back(name);
        decoded.threads.push_back(std::this_thread::get_id());
        return DecodedPicture{nullptr, {static_cast<irr::u32>(decoded.order.size() - 1)}};
    });

    // Let go of the second only once the taker waits for the third behind it.
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        releaseSecond.set_value();
    });
    EXPECT_TRUE(queue.holds("C.JPG"));
    EXPECT_FALSE(queue.holds("d.jpg"));
    EXPECT_EQ(queue.take("C.jpg").levels, std::vector<irr::u32>{2}) << "out of order, once its turn came";
    EXPECT_FALSE(queue.holds("c.jpg")) << "taken";
    EXPECT_TRUE(queue.take("c.jpg").levels.empty());
    EXPECT_TRUE(queue.take("d.jpg").levels.empty()) << "not held";
    EXPECT_EQ(queue.take("a.jpg").levels, std::vector<irr::u32>{0});
    queue.finish();
    releaser.join();

    EXPECT_EQ(decoded.order, names);
    for (const std::thread::id& id : decoded.threads)
        EXPECT_NE(id, std::this_thread::get_id());
}

class DecodingQueuePictures : public zorvik::testing::NullDeviceTest {};

TEST_F(DecodingQueuePictures, WhatNobodyTookIsDroppedWithTheQueue) {
    irr::video::IImage* kept = driver->createImage(irr::video::ECF_A8R8G8B8, irr::core::dimension2du(2, 2));
    irr::video::IImage* left = driver->createImage(irr::video::ECF_A8R8G8B8, irr::core::dimension2du(2, 2));
    left->grab(); // the test's own reference, to see the queue's go
    {
        DecodingQueue queue({"kept", "left"}, [&](const std::string& name) {
            return DecodedPicture{name == "kept" ? kept : left, {}};
        });
        EXPECT_EQ(queue.take("kept").picture, kept);
    }
    EXPECT_EQ(left->getReferenceCount(), 1);
    EXPECT_EQ(kept->getReferenceCount(), 1) << "the taker's to drop";
    left->drop();
    kept->drop();
}
