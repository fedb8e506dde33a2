// The two steps a program takes, each played in a child process of the test, since a confined process stays so.
// The child gives up writing, starts a thread (as Mesa starts its own before the movie is chosen), confines itself
// to a movie, starts another thread (as the decoder's), and tries the same acts from all three.
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <seccomp.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "confinement/confinement.h"

namespace {

namespace fs = std::filesystem;

bool KernelConfines() {
    const long landlock = syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
    return landlock >= 1 && prctl(PR_GET_SECCOMP) >= 0;
}

bool Read(const fs::path& path) {
    const int opened = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    return opened >= 0 && close(opened) == 0;
}

bool OpenForWriting(const fs::path& path, int flags = 0) {
    const int opened = open(path.c_str(), O_WRONLY | O_CLOEXEC | flags, 0600);
    return opened >= 0 && close(opened) == 0;
}

bool MakeSocket(int family) {
    const int made = socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    return made >= 0 && close(made) == 0;
}

// True when execve returned to a child that then said so: fork goes through, execve is what is refused.
bool StartProgram() {
    const pid_t child = fork();
    if (child == 0) {
        char* const arguments[] = {const_cast<char*>("true"), nullptr};
        execve("/bin/true", arguments, environ);
        _exit(127);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A process made in a user namespace of its own, which would hand it every capability there.
bool MakeUserNamespace() {
    const long child = syscall(SYS_clone, CLONE_NEWUSER | SIGCHLD, nullptr, nullptr, nullptr, 0);
    if (child == 0)
        _exit(0);
    return child > 0 && waitpid(static_cast<pid_t>(child), nullptr, 0) == child;
}

bool Trace(pid_t process) {
    if (ptrace(PTRACE_ATTACH, process, nullptr, nullptr) != 0)
        return false;
    waitpid(process, nullptr, __WALL);
    ptrace(PTRACE_DETACH, process, nullptr, nullptr);
    return true;
}

// A home folder with files of the user's, a movie and a place for SDL's disk audio, all under /tmp, which playing
// neither reads nor writes.
class Places {
public:
    Places() {
        char pattern[] = "/tmp/flickwright-confinement-test-XXXXXX";
        root_ = mkdtemp(pattern);
        fs::create_directories(ShaderCache());
        for (const fs::path& file : {Home() / "secret", Home() / "existing", Movie(), ShaderCache() / "entry"})
            std::ofstream(file) << "bytes\n";
    }
    ~Places() { fs::remove_all(root_); }

    fs::path Home() const { return root_ / "home"; }
    // Where Mesa is to keep the shaders it compiles: the programs' own cache folder.
    fs::path ShaderCache() const { return Home() / ".cache" / "flickwright"; }
    fs::path Movie() const { return root_ / "movie.bik"; }
    fs::path Sound() const { return root_ / "sound.raw"; }
    fs::path Beside() const { return root_ / "beside-the-sound.raw"; }
    fs::path Tmp() const { return root_ / "new-in-tmp"; }

private:
    fs::path root_;
};

// Each act, tried in turn from `thread`; the outcome true when it was done. What an act makes is the thread's own.
// `other` is a process that is no part of the sandbox.
std::map<std::string, std::function<bool()>> Acts(const Places& places, std::string thread, pid_t other) {
    return {
        {"read the movie", [&] { return Read(places.Movie()); }},
        {"read a system file", [] { return Read("/etc/passwd"); }},
        {"read a home file", [&] { return Read(places.Home() / "secret"); }},
        {"create a home file", [&places, thread] { return OpenForWriting(places.Home() / thread, O_CREAT | O_EXCL); }},
        {"open a home file for writing", [&] { return OpenForWriting(places.Home() / "existing"); }},
        {"create a file in /tmp",
         [&places, thread] { return OpenForWriting(places.Tmp() += thread, O_CREAT | O_EXCL); }},
        {"read the shader cache", [&] { return Read(places.ShaderCache() / "entry"); }},
        {"add to the shader cache",
         [&places, thread] { return OpenForWriting(places.ShaderCache() / thread, O_CREAT | O_EXCL); }},
        {"write the null device", [] { return OpenForWriting("/dev/null"); }},
        {"rewrite SDL's disk audio file", [&] { return OpenForWriting(places.Sound(), O_CREAT | O_TRUNC); }},
        {"create a file beside it", [&] { return OpenForWriting(places.Beside(), O_CREAT); }},
        {"open a local socket", [] { return MakeSocket(AF_UNIX); }},
        {"open an internet socket", [] { return MakeSocket(AF_INET); }},
        {"start a program", StartProgram},
        {"trace another process", [other] { return Trace(other); }},
        {"make a user namespace", MakeUserNamespace},
    };
}

using Outcomes = std::map<std::string, std::string>;  // "act/thread" -> "done" or "refused"

// Runs `body` in a child process and returns the lines it wrote to `out`, "KEY VALUE" each.
Outcomes InChild(const std::function<void(FILE* out)>& body) {
    int ends[2];
    if (pipe(ends) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        FILE* out = fdopen(ends[1], "w");
        body(out);
        fclose(out);
        _exit(0);
    }
    close(ends[1]);
    Outcomes outcomes;
    FILE* in = fdopen(ends[0], "r");
    char line[256];
    while (fgets(line, sizeof line, in) != nullptr) {
        std::string text(line);
        text.pop_back();
        const size_t space = text.rfind(' ');
        outcomes[text.substr(0, space)] = text.substr(space + 1);
    }
    fclose(in);
    waitpid(child, nullptr, 0);
    return outcomes;
}

void TryActs(FILE* out, const Places& places, const char* thread, pid_t other) {
    for (const auto& [act, done] : Acts(places, thread, other))
        fprintf(out, "%s/%s %s\n", act.c_str(), thread, done() ? "done" : "refused");
}

// Starts another process, gives up writing, starts the earlier thread, confines to the movie and tries every act
// from the three threads.
void PlayConfined(FILE* out, const Places& places) {
    // It ends when this process lets go of the pipe: a sandboxed process may not signal one outside.
    int held[2];
    if (pipe(held) != 0)
        return;
    const pid_t other = fork();
    if (other == 0) {
        close(held[1]);
        char nothing;
        while (read(held[0], &nothing, 1) < 0 && errno == EINTR) {
        }
        _exit(0);
    }
    close(held[0]);
    confinement::GiveUpWriting();
    std::promise<void> confined;
    std::thread earlier([&, go = confined.get_future()]() mutable {
        go.wait();
        TryActs(out, places, "earlier", other);
    });
    confinement::ConfineToMovie(places.Movie().c_str());
    confined.set_value();
    earlier.join();
    TryActs(out, places, "main", other);
    std::thread([&] { TryActs(out, places, "later", other); }).join();
    close(held[1]);
    waitpid(other, nullptr, 0);
    fflush(out);
}

void AsAUser(const Places& places) {
    setenv("HOME", places.Home().c_str(), 1);
    for (const char* name : {"XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XAUTHORITY",
                             "MESA_SHADER_CACHE_DIR", "MESA_SHADER_CACHE_DISABLE"})
        unsetenv(name);
}

class Confinement : public testing::Test {
protected:
    void SetUp() override {
        if (!KernelConfines())
            GTEST_SKIP() << "this kernel has no Landlock or no seccomp";
    }
    Places places_;
};

TEST_F(Confinement, EveryThreadWritesNothingAndTheMoviesThreadsReadOnlyWherePlayingReads) {
    const Outcomes outcomes = InChild([&](FILE* out) {
        AsAUser(places_);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", places_.Sound().c_str(), 1);
        PlayConfined(out, places_);
    });
    // Per act: the main and later threads', then the earlier thread's, which the first step alone holds for files.
    const std::map<std::string, std::pair<const char*, const char*>> expected = {
        {"read the movie", {"done", "done"}},
        {"read a system file", {"done", "done"}},
        {"read a home file", {"refused", "done"}},
        {"create a home file", {"refused", "refused"}},
        {"open a home file for writing", {"refused", "refused"}},
        {"create a file in /tmp", {"refused", "refused"}},
        {"read the shader cache", {"done", "done"}},
        // Mesa writes it from its own thread, started with the display before the movie is chosen.
        {"add to the shader cache", {"refused", "done"}},
        {"write the null device", {"done", "done"}},
        {"rewrite SDL's disk audio file", {"done", "done"}},
        {"create a file beside it", {"refused", "refused"}},
        {"open a local socket", {"done", "done"}},
        {"open an internet socket", {"refused", "refused"}},
        {"start a program", {"refused", "refused"}},
        {"trace another process", {"refused", "refused"}},
        {"make a user namespace", {"refused", "refused"}},
    };
    ASSERT_EQ(outcomes.size(), expected.size() * 3);
    for (const auto& [act, ways] : expected) {
        EXPECT_EQ(outcomes.at(act + "/main"), ways.first) << act << ", from the thread that confined";
        EXPECT_EQ(outcomes.at(act + "/later"), ways.first) << act << ", from a thread started after";
        EXPECT_EQ(outcomes.at(act + "/earlier"), ways.second) << act << ", from a thread started before";
    }
}

// Mesa is pointed at the programs' own cache folder, made where missing; where it cannot be made, Mesa caches
// nothing, and a user who turned the cache off keeps it off.
TEST_F(Confinement, MesasShaderCacheIsTheProgramsOwnFolderOrNone) {
    struct Case {
        const char* name;
        std::function<void(const Places&)> arrange;
        bool cached;
    };
    const Case cases[] = {
        {"AHomeWithoutACacheFolderYet", [](const Places& places) { fs::remove_all(places.Home() / ".cache"); }, true},
        {"AHomeThatIsAFile",
         [](const Places& places) {
             fs::remove_all(places.Home());
             std::ofstream(places.Home()) << "not a folder\n";
         },
         false},
        {"TheUserTurnedItOff", [](const Places&) { setenv("MESA_SHADER_CACHE_DISABLE", "true", 1); }, false},
    };
    for (const Case& c : cases) {
        const Places places;
        const Outcomes outcomes = InChild([&](FILE* out) {
            AsAUser(places);
            c.arrange(places);
            confinement::GiveUpWriting();
            const char* folder = std::getenv("MESA_SHADER_CACHE_DIR");
            const char* disabled = std::getenv("MESA_SHADER_CACHE_DISABLE");
            fprintf(out, "folder %s\n", folder != nullptr ? folder : "none");
            fprintf(out, "disabled %s\n", disabled != nullptr ? disabled : "no");
        });
        EXPECT_EQ(outcomes.at("folder"), c.cached ? places.ShaderCache().string() : "none") << c.name;
        EXPECT_EQ(outcomes.at("disabled"), c.cached ? "no" : "true") << c.name;
        if (c.cached) {
            EXPECT_TRUE(fs::is_directory(places.ShaderCache())) << c.name;
        }
    }
}

TEST_F(Confinement, SdlsDiskAudioFileStaysClosedUnlessItsDriverIsAskedFor) {
    const Outcomes outcomes = InChild([&](FILE* out) {
        AsAUser(places_);
        setenv("SDL_AUDIODRIVER", "pulseaudio", 1);
        setenv("SDL_DISKAUDIOFILE", places_.Sound().c_str(), 1);
        PlayConfined(out, places_);
    });
    for (const char* thread : {"main", "earlier", "later"})
        EXPECT_EQ(outcomes.at(std::string("rewrite SDL's disk audio file/") + thread), "refused") << thread;
}

// A kernel without Landlock, or without seccomp too, as this one looks through a filter that says it lacks their
// calls: what the kernel has still holds every thread, the rest is as before, and nothing is said about it.
TEST_F(Confinement, OnAKernelWithoutLandlockOrSeccompWhatItHasHoldsAndNothingIsSaid) {
    struct Case {
        const char* lacking;
        std::vector<int> calls;
        const char* leaving;  // opening an internet socket, starting a program, tracing another process
    };
    const Case cases[] = {
        {"Landlock",
         {SCMP_SYS(landlock_create_ruleset), SCMP_SYS(landlock_add_rule), SCMP_SYS(landlock_restrict_self)},
         "refused"},
        {"Landlock and seccomp",
         {SCMP_SYS(landlock_create_ruleset), SCMP_SYS(landlock_add_rule), SCMP_SYS(landlock_restrict_self),
          SCMP_SYS(seccomp)},
         "done"},
    };
    for (const Case& c : cases) {
        const Places places;
        const Outcomes outcomes = InChild([&](FILE* out) {
            AsAUser(places);
            scmp_filter_ctx lacking = seccomp_init(SCMP_ACT_ALLOW);
            for (const int call : c.calls)
                seccomp_rule_add(lacking, SCMP_ACT_ERRNO(ENOSYS), call, 0);
            // seccomp's older way in, which libseccomp does not use for a filter that holds every thread.
            scmp_arg_cmp settingSeccomp = {};
            settingSeccomp.op = SCMP_CMP_EQ;
            settingSeccomp.datum_a = PR_SET_SECCOMP;
            seccomp_rule_add(lacking, SCMP_ACT_ERRNO(EINVAL), SCMP_SYS(prctl), 1, settingSeccomp);
            if (seccomp_load(lacking) != 0)
                return;
            seccomp_release(lacking);
            int said[2];
            if (pipe2(said, O_NONBLOCK) != 0)
                return;
            dup2(said[1], STDERR_FILENO);
            dup2(said[1], STDOUT_FILENO);
            PlayConfined(out, places);
            char anything;
            fprintf(out, "said-something %s\n", read(said[0], &anything, 1) == 1 ? "yes" : "no");
        });
        EXPECT_EQ(outcomes.at("said-something"), "no") << c.lacking;
        for (const char* thread : {"main", "earlier", "later"}) {
            for (const char* act : {"read a home file", "create a home file", "create a file in /tmp"})
                EXPECT_EQ(outcomes.at(std::string(act) + "/" + thread), "done") << c.lacking << ": " << act;
            for (const char* act : {"open an internet socket", "start a program", "trace another process"})
                EXPECT_EQ(outcomes.at(std::string(act) + "/" + thread), c.leaving) << c.lacking << ": " << act;
        }
    }
}

}  // namespace
