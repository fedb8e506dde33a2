#include "comdlg32/dialog_process.h"

#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <thread>

#include "comdlg32/dialog_messages.h"
#include "kernel32/program_folders.h"

extern char** environ;

namespace comdlg32 {

namespace {

constexpr char kProgramName[] = "flickwright-file-dialog";
// Where the dialog process reads and answers.
constexpr int kChildSocket = 3;

pid_t waitingProcess = -1;
int waitingSocket = -1;

std::filesystem::path FindProgram() {
    for (const std::filesystem::path& folder : kernel32::ProgramFileFolders()) {
        const std::filesystem::path candidate = folder / kProgramName;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

void EndWaitingProcess() {
    if (waitingSocket >= 0)
        close(waitingSocket);
    waitingSocket = -1;
    // A process with GTK's threads and libraries is slow to end once it has answered; the program goes on
    // meanwhile, and the process is collected as it ends.
    if (waitingProcess > 0)
        std::thread([process = waitingProcess] {
            while (waitpid(process, nullptr, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    waitingProcess = -1;
}

}  // namespace

void StartFileDialogProcess() {
    if (waitingProcess > 0)
        return;
    const std::filesystem::path program = FindProgram();
    int sockets[2];
    if (program.empty() || socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // dup2 leaves the child's copy open across exec; the program's own ends stay closed there.
    posix_spawn_file_actions_adddup2(&actions, sockets[1], kChildSocket);
    char* const arguments[] = {const_cast<char*>(kProgramName), nullptr};
    pid_t child = -1;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(sockets[1]);
    if (spawned != 0) {
        close(sockets[0]);
        return;
    }
    waitingProcess = child;
    waitingSocket = sockets[0];
}

bool AskFileDialogProcess(const std::string& request, std::string& path) {
    StartFileDialogProcess();
    const bool answered =
        waitingSocket >= 0 && SendMessage(waitingSocket, request) && ReceiveMessage(waitingSocket, path);
    EndWaitingProcess();
    return answered;
}

}  // namespace comdlg32
