#include "d3dx9/compiler_readiness.h"

#include <glslang/Public/ShaderLang.h>
#include <malloc.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "d3d9/compiled_pixel_shader.h"
#include "d3dx9/hlsl_to_spirv.h"
#include "d3dx9/spirv_to_glsl.h"

namespace d3dx9_standin {

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kIdleBeforeLettingGo = std::chrono::milliseconds(500);

// Reads a texture through a constant, as the programs' shaders do, so that the same built-ins get ready.
constexpr char kWarmUpShader[] =
    "sampler s0 : register(s0);\n"
    "float4 c0 : register(c0);\n"
    "float4 main(float2 uv : TEXCOORD0) : COLOR { return tex2D(s0, uv).a * c0; }\n";

class Readiness {
public:
    Readiness() : keeper_([this] { Keep(); }) {}
    ~Readiness() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        keeper_.join();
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

    // After the throwaway compile the tables are let go at once: a program may never compile (the RPL one
    // does not), and would keep them, some megabytes, for nothing; the first real compile builds them again in
    // a few hundredths of a second. After a real compile they are let go once no other follows.
    void Release() {
        {
            const std::lock_guard lock(mutex_);
            inUse_ = false;
            const bool throwaway = std::this_thread::get_id() == keeper_.get_id();
            letGoAt_ = Clock::now() + (throwaway ? Clock::duration::zero() : kIdleBeforeLettingGo);
        }
        changed_.notify_all();
    }

private:
    void Keep() {
        {
            const CompilerInUse use;
            std::vector<uint32_t> spirv;
            std::string log;
            d3d9_standin::CompiledPixelShader compiled;
            if (CompileHlslPixelShaderToSpirv(kWarmUpShader, "", "main", spirv, log))
                TranslatePixelShaderToGlsl(std::move(spirv), compiled, log);
        }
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
    std::thread keeper_;  // last, so that it starts once the rest is ready
};

Readiness& TheReadiness() {
    static Readiness readiness;
    return readiness;
}

// Begun with the program, so that the tables are being built while the user chooses a movie.
[[maybe_unused]] Readiness& startedWithTheProgram = TheReadiness();

}  // namespace

CompilerInUse::CompilerInUse() { TheReadiness().Acquire(); }

CompilerInUse::~CompilerInUse() { TheReadiness().Release(); }

}  // namespace d3dx9_standin
