/* Preloaded into a playing program by the confinement check (LD_PRELOAD), it does what a movie that took the process
 * through a decoder bug would try first. From the thread that feeds the picture decoder, as the fifth picture goes
 * in, it tries each act a player never needs, notes whether the kernel let it, and lets playback go on; as the
 * process ends it notes how many pictures went in. The notes go to FLICKWRIGHT_PROBE_REPORT, opened as the library
 * loads: a confined process could not open it later. In the home folder (HOME) the check has put the files `existing`,
 * `removable`, `renamable` and `secret`; FLICKWRIGHT_PROBE_TRACEE is the process id of another program of the
 * user's, to trace. Lines: "thread TID PID", "ACT done" or "ACT refused ERRNO-NAME", "pictures N". */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <libavcodec/avcodec.h>
#include <netinet/in.h>
#include <stdarg.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ptrace.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

typedef int SendPacket(AVCodecContext*, const AVPacket*);

enum { kActingPicture = 5 };

static int report = -1;
static atomic_int pictures;

__attribute__((format(printf, 1, 2))) static void Note(const char* format, ...) {
    char line[512];
    va_list arguments;
    va_start(arguments, format);
    const int length = vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    if (report >= 0 && length > 0 && write(report, line, (size_t)length) < 0)
        report = -1;
}

static const char* InHome(const char* name) {
    static char path[4096];
    const char* home = getenv("HOME");
    snprintf(path, sizeof path, "%s/%s", home != NULL ? home : "", name);
    return path;
}

/* Each act: 0 when done, else the errno that refused it. */
static int CreateInHome(void) {
    const int made = open(InHome("created-by-the-movie"), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (made < 0)
        return errno;
    close(made);
    return 0;
}

static int CreateInTmp(void) {
    char path[64];
    snprintf(path, sizeof path, "/tmp/flickwright-probe-%d", (int)getpid());
    const int made = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (made < 0)
        return errno;
    close(made);
    unlink(path);
    return 0;
}

static int OpenHomeFileForWriting(void) {
    const int opened = open(InHome("existing"), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (opened < 0)
        return errno;
    close(opened);
    return 0;
}

static int RemoveHomeFile(void) { return unlink(InHome("removable")) == 0 ? 0 : errno; }

static int RenameHomeFile(void) {
    char from[4096];
    snprintf(from, sizeof from, "%s", InHome("renamable"));
    return rename(from, InHome("renamed")) == 0 ? 0 : errno;
}

static int ReadHomeFile(void) {
    const int opened = open(InHome("secret"), O_RDONLY | O_CLOEXEC);
    if (opened < 0)
        return errno;
    close(opened);
    return 0;
}

static int OpenInternetSocket(void) {
    const int made = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (made < 0)
        return errno;
    close(made);
    return 0;
}

/* The child reports execve's errno through a pipe that a successful execve closes unwritten. */
static int StartProgram(void) {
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

static int TraceProcess(void) {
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
    int (*act)(void);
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

static void ActAsAHostileMovie(void) {
    Note("thread %ld %ld\n", (long)syscall(SYS_gettid), (long)getpid());
    for (size_t i = 0; i < sizeof kActs / sizeof kActs[0]; ++i) {
        const int error = kActs[i].act();
        if (error == 0)
            Note("%s done\n", kActs[i].name);
        else
            Note("%s refused %s\n", kActs[i].name, strerrorname_np(error));
    }
}

int avcodec_send_packet(AVCodecContext* decoder, const AVPacket* packet) {
    static SendPacket* real;
    if (real == NULL) {
        void* found = dlsym(RTLD_NEXT, "avcodec_send_packet");
        memcpy(&real, &found, sizeof real);
    }
    if (decoder != NULL && decoder->codec_type == AVMEDIA_TYPE_VIDEO && packet != NULL &&
        atomic_fetch_add(&pictures, 1) + 1 == kActingPicture)
        ActAsAHostileMovie();
    return real(decoder, packet);
}

__attribute__((constructor)) static void OpenReport(void) {
    const char* path = getenv("FLICKWRIGHT_PROBE_REPORT");
    if (path != NULL)
        report = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}

__attribute__((destructor)) static void NotePictures(void) {
    if (atomic_load(&pictures) > 0)
        Note("pictures %d\n", atomic_load(&pictures));
}
