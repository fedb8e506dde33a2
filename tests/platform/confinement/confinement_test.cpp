// The two steps a program takes, each played in a child process of the test, since a confined process stays so.
// The child gives up writing, starts a thread (as Mesa starts its own before the movie is chosen), confines itself
// to a movie, starts another thread (as the decoder's), and tries the same acts from all three.
#include <fcntl.h>
#include <seccomp.h>
#include <sys/prctl.h>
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

// A home folder with files of the user's, a movie and a place for SDL's disk audio, all under /tmp, which playing
// neither reads nor writes.
class Places {
public:
    Places() {
        char pattern[] = "/tmp/flickwright-confinement-test-XXXXXX";
        root_ = mkdtemp(pattern);
        fs::create_directory(Home());
        for (const fs::path& file : {Home() / "secret", Home() / "existing", Movie()})
            std::ofstream(file) << "bytes\n";
    }
    ~Places() { fs::remove_all(root_); }

    fs::path Home() const { return root_ / "home"; }
    fs::path Movie() const { return root_ / "movie.bik"; }
    fs::path Sound() const { return root_ / "sound.raw"; }
    fs::path Beside() const { return root_ / "beside-the-sound.raw"; }
    fs::path Tmp() const { return root_ / "new-in-tmp"; }

private:
    fs::path root_;
};

// Each act, tried in turn from `thread`; the outcome true when it was done. What an act makes is the thread's own.
std::map<std::string, std::function<bool()>> Acts(const Places& places, std::string thread) {
    return {
        {"read the movie", [&] { return Read(places.Movie()); }},
        {"read a system file", [] { return Read("/etc/passwd"); }},
        {"read a home file", [&] { return Read(places.Home() / "secret"); }},
        {"create a home file", [&places, thread] { return OpenForWriting(places.Home() / thread, O_CREAT | O_EXCL); }},
        {"open a home file for writing", [&] { return OpenForWriting(places.Home() / "existing"); }},
        {"create a file in /tmp", [&places, thread] { return OpenForWriting(places.Tmp() += thread, O_CREAT | O_EXCL); }},
        {"write the null device", [] { return OpenForWriting("/dev/null"); }},
        {"rewrite SDL's disk audio file", [&] { return OpenForWriting(places.Sound(), O_CREAT | O_TRUNC); }},
        {"create a file beside it", [&] { return OpenForWriting(places.Beside(), O_CREAT); }},
        {"open a local socket", [] { return MakeSocket(AF_UNIX); }},
        {"open an internet socket", [] { return MakeSocket(AF_INET); }},
        {"start a program", StartProgram},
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

void TryActs(FILE* out, const Places& places, const char* thread) {
    for (const auto& [act, done] : Acts(places, thread))
        fprintf(out, "%s/%s %s\n", act.c_str(), thread, done() ? "done" : "refused");
}

// Gives up writing, starts the earlier thread, confines to the movie and tries every act from the three threads.
void PlayConfined(FILE* out, const Places& places) {
    confinement::GiveUpWriting();
    std::promise<void> confined;
    std::thread earlier([&, go = confined.get_future()]() mutable {
        go.wait();
        TryActs(out, places, "earlier");
    });
    confinement::ConfineToMovie(places.Movie().c_str());
    confined.set_value();
    earlier.join();
    TryActs(out, places, "main");
    std::thread([&] { TryActs(out, places, "later"); }).join();
    fflush(out);
}

void AsAUser(const Places& places) {
    setenv("HOME", places.Home().c_str(), 1);
    for (const char* name : {"XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XAUTHORITY"})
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
        {"write the null device", {"done", "done"}},
        {"rewrite SDL's disk audio file", {"done", "done"}},
        {"create a file beside it", {"refused", "refused"}},
        {"open a local socket", {"done", "done"}},
        {"open an internet socket", {"refused", "refused"}},
        {"start a program", {"refused", "refused"}},
    };
    ASSERT_EQ(outcomes.size(), expected.size() * 3);
    for (const auto& [act, ways] : expected) {
        EXPECT_EQ(outcomes.at(act + "/main"), ways.first) << act << ", from the thread that confined";
        EXPECT_EQ(outcomes.at(act + "/later"), ways.first) << act << ", from a thread started after";
        EXPECT_EQ(outcomes.at(act + "/earlier"), ways.second) << act << ", from a thread started before";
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

// A kernel without Landlock and seccomp, as this one looks through a filter that says it lacks their calls: the
// program plays as before, unconfined, and says nothing about it.
TEST_F(Confinement, WithoutLandlockOrSeccompTheProcessGoesOnUnconfinedAndSaysNothing) {
    const Outcomes outcomes = InChild([&](FILE* out) {
        AsAUser(places_);
        scmp_filter_ctx lacking = seccomp_init(SCMP_ACT_ALLOW);
        for (const int call : {SCMP_SYS(landlock_create_ruleset), SCMP_SYS(landlock_add_rule),
                               SCMP_SYS(landlock_restrict_self), SCMP_SYS(seccomp)})
            seccomp_rule_add(lacking, SCMP_ACT_ERRNO(ENOSYS), call, 0);
        seccomp_rule_add(lacking, SCMP_ACT_ERRNO(EINVAL), SCMP_SYS(prctl), 1, SCMP_A0(SCMP_CMP_EQ, PR_SET_SECCOMP));
        if (seccomp_load(lacking) != 0)
            return;
        seccomp_release(lacking);
        int said[2];
        if (pipe2(said, O_NONBLOCK) != 0)
            return;
        dup2(said[1], STDERR_FILENO);
        dup2(said[1], STDOUT_FILENO);
        PlayConfined(out, places_);
        char anything;
        fprintf(out, "said-something %s\n", read(said[0], &anything, 1) == 1 ? "yes" : "no");
    });
    EXPECT_EQ(outcomes.at("said-something"), "no");
    for (const char* act : {"read a home file", "create a home file", "open an internet socket", "start a program"})
        EXPECT_EQ(outcomes.at(std::string(act) + "/main"), "done") << act;
}

}  // namespace
