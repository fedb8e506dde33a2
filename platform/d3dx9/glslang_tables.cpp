#include "d3dx9/glslang_tables.h"

#include <glslang/Public/ShaderLang.h>
#include <malloc.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace d3dx9 {

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kIdleBeforeLettingGo = std::chrono::milliseconds(500);

class GlslangTables {
public:
    GlslangTables() : keeper_([this] { Keep(); }) {}
    ~GlslangTables() {
        if (ahead_.joinable())
            ahead_.join();
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        keeper_.join();
    }

    void BuildAhead(void (*compile)()) {
        if (ahead_.joinable())
            return;
        // Held before the thread starts, so that a compile the program asks for at once still comes after.
        Acquire();
        ahead_ = std::thread([this, compile] {
            compile();
            // The compile's scratch was freed into this thread's own heap arena, where nothing the program later
            // allocates on its other threads would reuse it.
            malloc_trim(0);
            Release();
        });
    }

    void Acquire() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !inUse_; });
        inUse_ = true;
        if (!tablesBuilt_) {
            glslang::InitializeProcess();
            tablesBuilt_ = true;
        }
    }

    // The tables are let go once no other compile follows.
    void Release() {
        {
            const std::lock_guard lock(mutex_);
            inUse_ = false;
            letGoAt_ = Clock::now() + kIdleBeforeLettingGo;
        }
        changed_.notify_all();
    }

private:
    void Keep() {
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            // A compile in progress ends with a new time to let go; until then there is nothing to wait for.
            if (!letGoAt_ || inUse_) {
                changed_.wait(lock);
                continue;
            }
            if (Clock::now() < *letGoAt_) {
                changed_.wait_until(lock, *letGoAt_);
                continue;
            }
            letGoAt_.reset();
            if (tablesBuilt_) {
                glslang::FinalizeProcess();
                tablesBuilt_ = false;
                // What the tables took goes back to the system rather than waiting in the heap.
                malloc_trim(0);
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    bool inUse_ = false;
    bool tablesBuilt_ = false;
    bool stopping_ = false;
    std::optional<Clock::time_point> letGoAt_;
    std::thread ahead_;   // the throwaway compile that builds the tables ahead, once
    std::thread keeper_;  // last, so that it starts once the rest is ready
};

// Made with the first compile: a program that never compiles (the RPL one) never builds the tables or runs the
// thread that lets them go.
GlslangTables& TheTables() {
    static GlslangTables tables;
    return tables;
}

}  // namespace

void BuildTablesAhead(void (*compile)()) { TheTables().BuildAhead(compile); }

GlslangForOneCompile::GlslangForOneCompile() { TheTables().Acquire(); }

GlslangForOneCompile::~GlslangForOneCompile() { TheTables().Release(); }

}  // namespace d3dx9
