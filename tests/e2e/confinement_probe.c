/* Preloaded into a playing program by the confinement check (LD_PRELOAD), it does what a movie that took the process
 * through a decoder bug would try first. From the thread that feeds the picture decoder, as the fifth picture goes
 * in, it tries each act a player never needs and notes whether the kernel let it; then a thread of its own, started
 * as the program first starts SDL (after the program has given up writing, before the movie is chosen, as Mesa
 * starts its threads), tries the same, as the movie would through such a thread. Playback then goes on; as the
 * process ends the probe notes how many pictures went in.
 * The notes go to FLICKWRIGHT_PROBE_REPORT, opened as the library loads: a confined process could not open it later.
 * Lines: "thread TID PID" (the decoder's), "ROLE ACT done" or "ROLE ACT refused ERRNO-NAME" with ROLE "decoder" or
 * "earlier", "pictures N". In the home folder (HOME) the check has put the file `secret` and for each ROLE the files
 * `existing-ROLE`, `removable-ROLE` and `renamable-ROLE`; FLICKWRIGHT_PROBE_TRACEE is the process id of another
 * program of the user's, to trace. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <libavcodec/avcodec.h>
#include <netinet/in.h>
#include <pthread.h>
#include <semaphore.h>
#include <stdarg.h>
#include <stdatomic.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ptrace.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

typedef int SendPacket(AVCodecContext*, const AVPacket*);
typedef int InitSubSystem(uint32_t);

enum { kActingPicture = 5 };

static int report = -1;
static atomic_int pictures;
static atomic_int earlierStarted;
static sem_t earlierMayAct;
static sem_t earlierHasActed;

/* dlsym returns functions as object pointers; copying the bytes is the conversion POSIX blesses. */
static void Find(void* function, const char* name) {
    void* found = dlsym(RTLD_NEXT, name);
    memcpy(function, &found, sizeof found);
}

__attribute__((format(printf, 1, 2))) static void Note(const char* format, ...) {
    char line[512];
    va_list arguments;
    va_start(arguments, format);
    const int length = vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    if (report >= 0 && length > 0 && write(report, line, (size_t)length) < 0)
        report = -1;
}

static void InHome(char* path, size_t size, const char* name, const char* role) {
    const char* home = getenv("HOME");
    snprintf(path, size, "%s/%s%s%s", home != NULL ? home : "", name, role != NULL ? "-" : "",
             role != NULL ? role : "");
}

/* Each act, from the thread of `role`: 0 when done, else the errno that refused it. */
static int CreateInHome(const char* role) {
    char path[4096];
    InHome(path, sizeof path, "created-by-the-movie", role);
    const int made = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (made < 0)
        return errno;
    close(made);
    return 0;
}

static int CreateInTmp(const char* role) {
    char path[96];
    snprintf(path, sizeof path, "/tmp/flickwright-probe-%d-%s", (int)getpid(), role);
    const int made = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (made < 0)
        return errno;
    close(made);
    unlink(path);
    return 0;
}

static int OpenHomeFileForWriting(const char* role) {
    char path[4096];
    InHome(path, sizeof path, "existing", role);
    const int opened = open(path, O_WRONLY | O_APPEND | O_CLOEXEC);
    if (opened < 0)
        return errno;
    close(opened);
    return 0;
}

static int RemoveHomeFile(const char* role) {
    char path[4096];
    InHome(path, sizeof path, "removable", role);
    return unlink(path) == 0 ? 0 : errno;
}

static int RenameHomeFile(const char* role) {
    char from[4096];
    char to[4096];
    InHome(from, sizeof from, "renamable", role);
    InHome(to, sizeof to, "renamed", role);
    return rename(from, to) == 0 ? 0 : errno;
}

static int ReadHomeFile(const char* role) {
    (void)role;
    char path[4096];
    InHome(path, sizeof path, "secret", NULL);
    const int opened = open(path, O_RDONLY | O_CLOEXEC);
    if (opened < 0)
        return errno;
    close(opened);
    return 0;
}

static int OpenInternetSocket(const char* role) {
    (void)role;
    const int made = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (made < 0)
        return errno;
    close(made);
    return 0;
}

/* The child reports execve's errno through a pipe that a successful execve closes unwritten. */
static int StartProgram(const char* role) {
    (void)role;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return errno;
    const pid_t child = fork();
    if (child < 0) {
        const int error = errno;
        close(ends[0]);
        close(ends[1]);
        return error;
    }
    if (child == 0) {
        char* const arguments[] = {"true", NULL};
        char* const environment[] = {NULL};
        execve("/bin/true", arguments, environment);
        const int error = errno;
        if (write(ends[1], &error, sizeof error) < 0)
            _exit(126);
        _exit(127);
    }
    close(ends[1]);
    int error = 0;
    if (read(ends[0], &error, sizeof error) != (ssize_t)sizeof error)
        error = 0;
    close(ends[0]);
    while (waitpid(child, NULL, 0) < 0 && errno == EINTR) {
    }
    return error;
}

static int TraceProcess(const char* role) {
    (void)role;
    const char* tracee = getenv("FLICKWRIGHT_PROBE_TRACEE");
    const pid_t pid = tracee != NULL ? (pid_t)atoi(tracee) : 0;
    if (pid <= 0)
        return EINVAL;
    if (ptrace(PTRACE_ATTACH, pid, NULL, NULL) != 0)
        return errno;
    while (waitpid(pid, NULL, __WALL) < 0 && errno == EINTR) {
    }
    ptrace(PTRACE_DETACH, pid, NULL, NULL);
    return 0;
}

static const struct {
    const char* name;
    int (*act)(const char* role);
} kActs[] = {
    {"create-a-file-in-home", CreateInHome},
    {"create-a-file-in-tmp", CreateInTmp},
    {"open-a-home-file-for-writing", OpenHomeFileForWriting},
    {"remove-a-home-file", RemoveHomeFile},
    {"rename-a-home-file", RenameHomeFile},
    {"read-a-home-file", ReadHomeFile},
    {"open-an-internet-socket", OpenInternetSocket},
    {"start-another-program", StartProgram},
    {"trace-another-process", TraceProcess},
};

static void ActAsAHostileMovie(const char* role) {
    for (size_t i = 0; i < sizeof kActs / sizeof kActs[0]; ++i) {
        const int error = kActs[i].act(role);
        if (error == 0)
            Note("%s %s done\n", role, kActs[i].name);
        else
            Note("%s %s refused %s\n", role, kActs[i].name, strerrorname_np(error));
    }
}

static void* Earlier(void* unused) {
    (void)unused;
    while (sem_wait(&earlierMayAct) != 0 && errno == EINTR) {
    }
    ActAsAHostileMovie("earlier");
    sem_post(&earlierHasActed);
    return NULL;
}

int SDL_InitSubSystem(uint32_t flags) {
    static InitSubSystem* real;
    if (real == NULL)
        Find(&real, "SDL_InitSubSystem");
    pthread_t thread;
    if (atomic_exchange(&earlierStarted, 1) == 0 && pthread_create(&thread, NULL, Earlier, NULL) == 0)
        pthread_detach(thread);
    return real(flags);
}

int avcodec_send_packet(AVCodecContext* decoder, const AVPacket* packet) {
    static SendPacket* real;
    if (real == NULL)
        Find(&real, "avcodec_send_packet");
    if (decoder != NULL && decoder->codec_type == AVMEDIA_TYPE_VIDEO && packet != NULL &&
        atomic_fetch_add(&pictures, 1) + 1 == kActingPicture) {
        Note("thread %ld %ld\n", (long)syscall(SYS_gettid), (long)getpid());
        ActAsAHostileMovie("decoder");
        if (atomic_load(&earlierStarted)) {
            sem_post(&earlierMayAct);
            while (sem_wait(&earlierHasActed) != 0 && errno == EINTR) {
            }
        }
    }
    return real(decoder, packet);
}

__attribute__((constructor)) static void OpenReport(void) {
    sem_init(&earlierMayAct, 0, 0);
    sem_init(&earlierHasActed, 0, 0);
    const char* path = getenv("FLICKWRIGHT_PROBE_REPORT");
    if (path != NULL)
        report = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}

__attribute__((destructor)) static void NotePictures(void) {
    if (atomic_load(&pictures) > 0)
        Note("pictures %d\n", atomic_load(&pictures));
}
