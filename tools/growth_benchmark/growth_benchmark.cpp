// SPDX-License-Identifier: MIT
// The cost of one frame's growth pass (draw pass, then update pass) for the full tree and the flock.
//
//   growth_benchmark                       CPU cost with the NULL driver
//   DISPLAY=:n growth_benchmark            also whole frames with the OpenGL driver on that display
//
// With OpenGL, every glDrawElements call the engine makes is counted (see below), so the figures include the
// draw calls per frame that the driver really issues.

#include "growth/growth_state.h"
#include "growth/registry.h"
#include "growth/seeds.h"
#include "platform/demo_random.h"
#include "platform/globals.h"
#include "platform/resources.h"
#include "platform/startup.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <irrlicht.h>

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace zorvik;

namespace {

long long glDrawCalls = 0;

} // namespace

// The engine's OpenGL driver calls glDrawElements for every mesh buffer. This definition in the executable
// comes first in symbol lookup, counts the call and hands it on to the GL library.
extern "C" void glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    using DrawElements = void (*)(GLenum, GLsizei, GLenum, const void*);
    static const auto next = reinterpret_cast<DrawElements>(dlsym(RTLD_NEXT, "glDrawElements"));
    ++glDrawCalls;
    next(mode, count, type, indices);
}

namespace {

// One engine device with what the growth drawing needs; the globals point at the stage in use.
struct Stage {
    irr::IrrlichtDevice* device = nullptr;
    irr::scene::IAnimatedMesh* ball = nullptr;
    irr::scene::ICameraSceneNode* camera = nullptr;
};

Stage nullStage, glStage;

Stage openStage(irr::video::E_DRIVER_TYPE type) {
    irr::SIrrlichtCreationParameters params;
    params.DriverType = type;
    params.WindowSize = irr::core::dimension2d<irr::u32>(1280, 720);
    params.Bits = 32;
    params.Vsync = false;
    Stage stage;
    stage.device = irr::createDeviceEx(params);
    if (!stage.device)
        return stage;
    stage.device->getLogger()->setLogLevel(irr::ELL_WARNING);
    irr::video::IVideoDriver* videoDriver = stage.device->getVideoDriver();
    irr::scene::ISceneManager* smgr = stage.device->getSceneManager();
    stage.ball = smgr->addSphereMesh("spheremol", 5.0f, 5, 5);
    stage.camera =
        smgr->addCameraSceneNode(nullptr, irr::core::vector3df(0, 5, -5), irr::core::vector3df(0, 5, 0));
    stage.camera->setAspectRatio(aspectRatio);
    // Until the pictures are embedded, a plain texture of the picture's size stands in for it under its
    // name, so the per-frame lookup takes the same cache hit as in the show.
    if (!findResource("astzeug1.JPG", "BILD")) {
        irr::video::IImage* image =
            videoDriver->createImage(irr::video::ECF_A8R8G8B8, irr::core::dimension2d<irr::u32>(512, 512));
        image->fill(irr::video::SColor(255, 150, 110, 70));
        videoDriver->addTexture("astzeug1.JPG", image);
        image->drop();
    }
    return stage;
}

void useStage(const Stage& stage) {
    device = stage.device;
    driver = stage.device->getVideoDriver();
}

// A run's growth of its own for every benchmark, from the show's seed.
struct Growth {
    explicit Growth(const Stage& stage) : state(random) { state.ballMesh = stage.ball; }
    DemoRandom random;
    GrowthState state;
};

// The tree of the show, grown to its 341 segments; the clock is then past its growth.
irr::f32 growTree(GrowthState& growth) {
    plantTree(growth, 0.0f);
    irr::f32 clock = 0.0f;
    for (; clock < 8000.0f; clock += 16.0f)
        updateTurtles(growth, clock);
    return clock;
}

// The flock of the show, flown for a second; the clock is then that of the next frame.
irr::f32 releaseTheFlock(GrowthState& growth) {
    irr::f32 clock = 88.0f * bar;
    releaseFlock(growth, clock);
    for (int frame = 0; frame < 60; ++frame)
        updateTurtles(growth, clock += 16.0f);
    return clock;
}

enum class Scene { tree, flock };
enum class Pass { both, draw, update };

irr::f32 prepare(GrowthState& growth, Scene scene) {
    return scene == Scene::tree ? growTree(growth) : releaseTheFlock(growth);
}

// The advance of the clock per frame: the tree is complete and only reclamps, the birds fly at 60 fps.
irr::f32 frameStep(Scene scene) {
    return scene == Scene::tree ? 0.0f : 1000.0f / 60.0f;
}

void BM_GrowthPassNull(benchmark::State& state, Scene scene, Pass pass) {
    useStage(nullStage);
    Growth run(nullStage);
    GrowthState& growth = run.state;
    irr::f32 clock = prepare(growth, scene);
    const irr::f32 step = frameStep(scene);
    driver->beginScene(true, true, irr::video::SColor(0, 0, 0, 0));
    growthPass(growth, driver, clock);
    driver->endScene();
    const irr::u32 primitives = driver->getPrimitiveCountDrawn(0);
    for (auto _ : state) {
        clock += step;
        switch (pass) {
        case Pass::both:
            growthPass(growth, driver, clock);
            break;
        case Pass::draw:
            drawTurtles(growth, driver);
            break;
        case Pass::update:
            updateTurtles(growth, clock);
            break;
        }
    }
    state.counters["entries"] = static_cast<double>(growth.turtles.size());
    state.counters["primitives"] = primitives;
}

// A whole frame as the frame loop draws it (begin, growth pass, scene graph, end), or the same frame without
// the growth pass as the baseline.
void BM_FrameOpenGL(benchmark::State& state, Scene scene, bool withGrowth) {
    if (!glStage.device) {
        state.SkipWithError("no OpenGL device (set DISPLAY)");
        return;
    }
    useStage(glStage);
    irr::scene::ISceneManager* smgr = device->getSceneManager();
    Growth run(glStage);
    GrowthState& growth = run.state;
    irr::f32 clock = prepare(growth, scene);
    const irr::f32 step = frameStep(scene);
    // The tree camera looks at the tree; the flock camera stands 5 units in front of the birds' centre.
    const irr::core::vector3df target =
        scene == Scene::tree ? irr::core::vector3df(0, 5, 0) : turtleBounds(growth).getCenter();
    glStage.camera->setPosition(scene == Scene::tree ? irr::core::vector3df(0, 5, -5)
                                                     : target + irr::core::vector3df(0, 0, -5));
    glStage.camera->setTarget(target);
    driver->beginScene(true, true, irr::video::SColor(0, 0, 0, 0));
    smgr->drawAll(); // leaves the camera's view and projection for the growth pass, as the previous frame
                     // does
    driver->endScene();

    const long long callsBefore = glDrawCalls;
    for (auto _ : state) {
        clock += step;
        device->run();
        driver->beginScene(true, true, irr::video::SColor(0, 0, 0, 0));
        if (withGrowth)
            growthPass(growth, driver, clock);
        smgr->drawAll();
        driver->endScene();
    }
    state.counters["draw_calls"] = benchmark::Counter(static_cast<double>(glDrawCalls - callsBefore),
                                                      benchmark::Counter::kAvgIterations);
    state.counters["entries"] = withGrowth ? static_cast<double>(growth.turtles.size()) : 0.0;
}

void BM_BranchTextureLookup(benchmark::State& state) {
    useStage(nullStage);
    for (auto _ : state)
        benchmark::DoNotOptimize(loadResourceTexture("astzeug1.JPG"));
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    nullStage = openStage(irr::video::EDT_NULL);
    if (!nullStage.device) {
        std::fprintf(stderr, "growth_benchmark: cannot create the NULL device\n");
        return 1;
    }
    if (std::getenv("DISPLAY"))
        glStage = openStage(irr::video::EDT_OPENGL);

    const struct {
        const char* name;
        Scene scene;
    } scenes[] = {{"tree", Scene::tree}, {"flock", Scene::flock}};
    for (const auto& s : scenes) {
        const std::string name = s.name;
        benchmark::RegisterBenchmark(("null/" + name + "/draw+update").c_str(), BM_GrowthPassNull, s.scene,
                                     Pass::both)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("null/" + name + "/draw").c_str(), BM_GrowthPassNull, s.scene,
                                     Pass::draw)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("null/" + name + "/update").c_str(), BM_GrowthPassNull, s.scene,
                                     Pass::update)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("null/branch texture lookup", BM_BranchTextureLookup);
    if (glStage.device) {
        for (const auto& s : scenes) {
            const std::string name = s.name;
            benchmark::RegisterBenchmark(("opengl/" + name + "/frame").c_str(), BM_FrameOpenGL, s.scene, true)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("opengl/" + name + "/frame without growth").c_str(), BM_FrameOpenGL,
                                         s.scene, false)
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    if (glStage.device)
        glStage.device->drop();
    nullStage.device->drop();
    return 0;
}
