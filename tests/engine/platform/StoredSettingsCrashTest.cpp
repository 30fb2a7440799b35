// A writer process killed with SIGKILL in the middle of a burst of writes leaves a store that opens cleanly
// and holds, for every key, either its old or its new value.
#include "engine/platform/StoredSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/LogCapture.h"
#include "tests/engine/platform/TempFolder.h"

using engine::core::Log;
using engine::core::LogCapture;
using engine::core::LogLevel;
using engine::platform::StoredSettings;
using engine::platform::test::TempFolder;

namespace {

constexpr int KEYS_PER_KIND = 12;
constexpr std::int32_t OPENED = -1;  // sent once the writer has its store open, before its first write

std::string IntKey(int i) { return "int-" + std::to_string(i); }
std::string FloatKey(int i) { return "float-" + std::to_string(i); }
std::string TextKey(int i) { return "text-" + std::to_string(i); }
// Exact in single precision for every generation used here, and never an integer.
float FloatOf(std::int32_t generation) { return static_cast<float>(generation) + 0.25f; }
// Long enough to spill onto overflow pages, so one write touches several pages.
std::string TextOf(std::int32_t generation, int key) {
    return "generation " + std::to_string(generation) + " of key " + std::to_string(key) + " " +
           std::string(1500 + 211 * key, static_cast<char>('a' + (generation + key) % 26));
}

// The child: writes generation g to every key, g = first, first + 1, ..., reporting each finished one.
[[noreturn]] void RunWriter(const std::filesystem::path& file, int report, std::int32_t first) {
    Log::SetPrintLevel(LogLevel::Error);
    StoredSettings settings(file);
    std::int32_t opened = OPENED;
    if (write(report, &opened, sizeof opened) != sizeof opened) _exit(2);
    for (std::int32_t g = first; g < first + 1000000; ++g) {
        for (int i = 0; i < KEYS_PER_KIND; ++i) {
            settings.SetInt(IntKey(i), g);
            settings.SetString(TextKey(i), TextOf(g, i));
            settings.SetFloat(FloatKey(i), FloatOf(g));
        }
        if (g % 3 == 0) settings.Save();  // kills also land in the middle of a checkpoint
        if (write(report, &g, sizeof g) != sizeof g) _exit(2);
    }
    _exit(3);  // never reached in the test: the parent kills it long before
}

// The generation a key holds (0 when absent, the value before any write), or nullopt for a value never written.
std::optional<std::int32_t> IntGeneration(const StoredSettings& s, int i) {
    if (!s.HasKey(IntKey(i))) return 0;
    std::int32_t g = s.GetInt(IntKey(i), -100);
    return g >= 1 ? std::optional(g) : std::nullopt;
}

std::optional<std::int32_t> FloatGeneration(const StoredSettings& s, int i) {
    if (!s.HasKey(FloatKey(i))) return 0;
    float value = s.GetFloat(FloatKey(i), -100.0f);
    auto g = static_cast<std::int32_t>(value - 0.25f);
    return g >= 1 && FloatOf(g) == value ? std::optional(g) : std::nullopt;
}

std::optional<std::int32_t> TextGeneration(const StoredSettings& s, int i) {
    if (!s.HasKey(TextKey(i))) return 0;
    std::string text = s.GetString(TextKey(i), "missing");
    const std::string prefix = "generation ";
    if (text.rfind(prefix, 0) != 0) return std::nullopt;
    std::int32_t g = std::atoi(text.c_str() + prefix.size());
    return g >= 1 && text == TextOf(g, i) ? std::optional(g) : std::nullopt;
}

struct KillMoment {
    std::int32_t afterGeneration;  // generations finished in this round before the kill (0: right after opening)
    int extraMicroseconds;         // then this long into the next writes
};

TEST(StoredSettingsCrash, AKilledWriterLeavesTheOldOrTheNewValueOfEveryKey) {
    TempFolder folder;
    const std::filesystem::path file = folder / StoredSettings::DEFAULT_FILE_NAME;
    const KillMoment moments[] = {{0, 0},  {0, 1500}, {1, 0}, {2, 137},  {3, 1100},
                                  {5, 60}, {8, 2900}, {4, 7}, {6, 5000}, {2, 20000}};

    std::int32_t lastGeneration = 0;  // the newest generation found in the store after the previous kill
    for (const KillMoment& moment : moments) {
        SCOPED_TRACE("kill after " + std::to_string(moment.afterGeneration) + " generations and " +
                     std::to_string(moment.extraMicroseconds) + " us");
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const std::int32_t first = lastGeneration + 1;
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            RunWriter(file, pipeEnds[1], first);
        }
        close(pipeEnds[1]);

        // Wait for real progress, not for a guessed time.
        std::int32_t finished = 0;  // the newest generation the writer reported complete
        bool opened = false;
        bool progressed = false;
        while (!progressed) {
            pollfd readable{pipeEnds[0], POLLIN, 0};
            if (poll(&readable, 1, 60000) != 1) break;
            std::int32_t report = 0;
            if (read(pipeEnds[0], &report, sizeof report) != sizeof report) break;
            if (report == OPENED)
                opened = true;
            else
                finished = report;
            progressed = opened && finished >= lastGeneration + moment.afterGeneration;
        }
        if (progressed && moment.extraMicroseconds > 0)
            std::this_thread::sleep_for(std::chrono::microseconds(moment.extraMicroseconds));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        close(pipeEnds[0]);
        ASSERT_TRUE(progressed) << "the writer made no progress";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer ended by itself, status " << status;

        LogCapture log;
        StoredSettings settings(file);
        EXPECT_FALSE(settings.setAsideFile().has_value());
        EXPECT_TRUE(settings.keptOnDisk());
        EXPECT_TRUE(log.entries().empty()) << log.entries().front().message;

        std::int32_t low = INT32_MAX;
        std::int32_t high = INT32_MIN;
        for (int i = 0; i < KEYS_PER_KIND; ++i) {
            for (auto generation :
                 {IntGeneration(settings, i), FloatGeneration(settings, i), TextGeneration(settings, i)}) {
                ASSERT_TRUE(generation.has_value()) << "key " << i << " holds a value that was never written";
                low = std::min(low, *generation);
                high = std::max(high, *generation);
            }
        }
        // Every finished generation is kept; at most the one in progress is partly there.
        EXPECT_GE(low, std::max(finished, lastGeneration)) << "a committed write was lost";
        EXPECT_LE(high - low, 1) << "values from more than two generations";
        lastGeneration = high;
    }
    EXPECT_GT(lastGeneration, 8);
}

}  // namespace
