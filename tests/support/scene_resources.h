// SPDX-License-Identifier: MIT
#pragma once

#include "platform/resources.h"
#include "support/null_device.h"

#include <irrlicht.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace zorvik::testing {

// Small stand-ins for every picture scene construction asks for, encoded by the engine's own writers in
// the format their names promise: a bitmap font with blocky capitals for "bigfont.png", a colourful
// pattern for "jb1.jpg" (sky and sphere), plain patterned squares for the rest. Tests never depend on the
// final artwork this way. install() puts the table in place of the embedded one until destruction.
class SceneResources {
  public:
    // Every name except those in leaveOut.
    explicit SceneResources(irr::IrrlichtDevice* device, const std::vector<std::string>& leaveOut = {});
    ~SceneResources();
    SceneResources(const SceneResources&) = delete;
    SceneResources& operator=(const SceneResources&) = delete;

    void install() const;

  private:
    void add(const char* storedName, const std::string& bytes);

    std::deque<std::string> names;
    std::deque<std::string> bytes;
    std::vector<ResourceEntry> entries;
};

// A NULL device with the stand-in pictures in place of the embedded ones.
class NullSceneTest : public NullDeviceTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<SceneResources> resources;
};

} // namespace zorvik::testing
