// SPDX-License-Identifier: MIT
#include "bench_start_steps.h"

#include "bench_figures.h"

#include "platform/player/monotonic.h"
#include "platform/start_steps.h"

#include <algorithm>
#include <ctime>
#include <fstream>
#include <sstream>
#include <sys/resource.h>

namespace zorvik {
namespace {

// Turns the moments of a start into costs per step: a mark holds running totals of clocks and page
// faults, and a step's cost is the difference between two neighbouring marks. The step listener is
// a plain function without a context argument, so the vector it fills is kept in a file-level
// pointer. tallySteps appends tab-separated lines under this tag, and printStepMedians reads them
// back, so the two must agree on the order of fields.
constexpr const char* stepTag = "step";

std::int64_t cpuNs(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return std::int64_t{now.tv_sec} * 1000000000 + now.tv_nsec;
}

// Not owned: the vector must outlive the recording, because recordStep uses the pointer without a
// check.
std::vector<StartMark>* recording = nullptr;

void recordStep(const char* step) {
    recording->push_back(markNow(step));
}

double ms(std::int64_t ns) {
    return static_cast<double>(ns) / 1e6;
}

} // namespace

StartMark markNow(const char* step) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return {step, monotonicNs(), cpuNs(CLOCK_THREAD_CPUTIME_ID), cpuNs(CLOCK_PROCESS_CPUTIME_ID),
            usage.ru_minflt + usage.ru_majflt};
}

void recordStartSteps(std::vector<StartMark>* marks) {
    recording = marks;
    listenToStartSteps(marks ? &recordStep : nullptr);
}

void tallySteps(const std::string& path, const std::vector<StartMark>& marks) {
    std::FILE* file = std::fopen(path.c_str(), "a");
    if (!file)
        return;
    // Starts at 1 because the first mark is only the baseline: three marks give two lines, each
    // named after the later mark.
    for (std::size_t i = 1; i < marks.size(); ++i) {
        const StartMark& from = marks[i - 1];
        const StartMark& to = marks[i];
        std::fprintf(file, "%s\t%s\t%.3f\t%.3f\t%.3f\t%ld\n", stepTag, to.step.c_str(),
                     ms(to.wallNs - from.wallNs), ms(to.threadCpuNs - from.threadCpuNs),
                     ms(to.processCpuNs - from.processCpuNs), to.pageFaults - from.pageFaults);
    }
    std::fclose(file);
}

void printStepMedians(std::FILE* report, const std::string& tallyPath) {
    struct Figures {
        std::string step;
        std::vector<double> values[4];
    };
    std::vector<Figures> steps;
    std::ifstream file(tallyPath);
    for (std::string line; std::getline(file, line);) {
        std::istringstream fields(line);
        std::string tag;
        std::string step;
        if (!std::getline(fields, tag, '\t') || tag != stepTag || !std::getline(fields, step, '\t'))
            continue;
        auto found =
            std::find_if(steps.begin(), steps.end(), [&](const Figures& f) { return f.step == step; });
        // A step's first appearance in the file fixes its row in the table.
        if (found == steps.end())
            found = steps.insert(steps.end(), Figures{step, {}});
        // Follows the order tallySteps writes: wall, thread CPU, process CPU, faults. Once one
        // read fails the stream stays failed, so the rest of that line adds nothing.
        for (std::vector<double>& values : found->values) {
            double value = 0;
            if (fields >> value)
                values.push_back(value);
        }
    }
    if (steps.empty())
        return;
    std::fprintf(report,
                 "\nWhere the starts went, step by step, medians over the starts: wall time, CPU time of "
                 "the thread that builds the show and of all the process's threads, pages touched "
                 "for the first time.\n\n");
    std::fprintf(report, "| step | wall ms | main thread CPU ms | all threads CPU ms | page faults |\n");
    std::fprintf(report, "|---|---:|---:|---:|---:|\n");
    for (const Figures& f : steps)
        std::fprintf(report, "| %s | %.1f | %.1f | %.1f | %.0f |\n", f.step.c_str(),
                     percentiles(f.values[0]).median, percentiles(f.values[1]).median,
                     percentiles(f.values[2]).median, percentiles(f.values[3]).median);
}

} // namespace zorvik
