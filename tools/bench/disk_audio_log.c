/* Loaded into a player with LD_PRELOAD by the benchmark. SDL's disk audio driver (SDL_AUDIODRIVER=disk) writes
 * each device buffer to SDL_DISKAUDIOFILE through stdio and then sleeps for that buffer's playing time; this
 * notes the moment of each write, before stdio's buffering can delay it, as a line "SECONDS OFFSET BYTES"
 * (CLOCK_MONOTONIC seconds, the file offset the write starts at, its length) in FLICKWRIGHT_BENCH_AUDIO_LOG.
 * Everything else passes through untouched. The log is opened as the library loads: our programs give up opening
 * files for writing before they play. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

typedef FILE* OpenFunction(const char*, const char*);
typedef size_t WriteFunction(const void*, size_t, size_t, FILE*);
typedef int CloseFunction(FILE*);

static OpenFunction* realFopen;
static OpenFunction* realFopen64;
static WriteFunction* realFwrite;
static CloseFunction* realFclose;

static _Atomic(FILE*) watched;
static int logFile = -1;
static long long offset;

/* dlsym returns functions as object pointers; copying the bytes is the conversion POSIX blesses. */
static void Find(void* function, const char* name) {
    void* found = dlsym(RTLD_NEXT, name);
    memcpy(function, &found, sizeof found);
}

/* Other libraries' constructors may open files before this library's own would run: look up on first use. */
static void FindRealFunctions(void) {
    if (realFclose != NULL)
        return;
    Find(&realFopen, "fopen");
    Find(&realFopen64, "fopen64");
    Find(&realFwrite, "fwrite");
    Find(&realFclose, "fclose");
}

__attribute__((constructor)) static void OpenLog(void) {
    const char* log = getenv("FLICKWRIGHT_BENCH_AUDIO_LOG");
    if (log != NULL)
        logFile = open(log, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

static FILE* WatchIfSoundFile(FILE* file, const char* path) {
    const char* sound = getenv("SDL_DISKAUDIOFILE");
    if (file != NULL && sound != NULL && logFile >= 0 && path != NULL && strcmp(path, sound) == 0) {
        /* The log tells of the last time the file was opened, as the file holds only what was written since. */
        if (ftruncate(logFile, 0) == 0 && lseek(logFile, 0, SEEK_SET) == 0) {
            offset = 0;
            atomic_store(&watched, file);
        }
    }
    return file;
}

FILE* fopen(const char* path, const char* mode) {
    FindRealFunctions();
    return WatchIfSoundFile(realFopen(path, mode), path);
}

FILE* fopen64(const char* path, const char* mode) {
    FindRealFunctions();
    return WatchIfSoundFile(realFopen64(path, mode), path);
}

size_t fwrite(const void* data, size_t size, size_t count, FILE* file) {
    FindRealFunctions();
    if (file == atomic_load(&watched) && logFile >= 0) {
        struct timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        char line[96];
        const int length = snprintf(line, sizeof line, "%lld.%09ld %lld %zu\n", (long long)now.tv_sec, now.tv_nsec,
                                    offset, size * count);
        if (write(logFile, line, (size_t)length) < 0) {
            close(logFile);
            logFile = -1;
        }
        offset += (long long)(size * count);
    }
    return realFwrite(data, size, count, file);
}

int fclose(FILE* file) {
    FindRealFunctions();
    if (file == atomic_load(&watched))
        atomic_store(&watched, NULL);
    return realFclose(file);
}
