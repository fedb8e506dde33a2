#include "confinement/system_call_filter.h"

#include <sched.h>
#include <seccomp.h>
#include <sys/socket.h>

#include <cerrno>

namespace confinement {

namespace {

// Each a way out of the sandbox's reach rather than a part of playing.
constexpr int kStartingPrograms[] = {SCMP_SYS(execve), SCMP_SYS(execveat)};
constexpr int kTracing[] = {SCMP_SYS(ptrace), SCMP_SYS(process_vm_readv), SCMP_SYS(process_vm_writev),
                            SCMP_SYS(pidfd_getfd), SCMP_SYS(perf_event_open)};
// A new user namespace hands its maker every capability inside it; the others need one.
constexpr int kNewNamespaces[] = {SCMP_SYS(unshare), SCMP_SYS(setns)};
constexpr unsigned long kNamespaceFlags[] = {CLONE_NEWNS,   CLONE_NEWCGROUP, CLONE_NEWUTS, CLONE_NEWIPC,
                                             CLONE_NEWUSER, CLONE_NEWPID,    CLONE_NEWNET};
// What only the machine's administrator does, refused even to a program run by root.
constexpr int kAdministration[] = {
    SCMP_SYS(mount),        SCMP_SYS(umount2),       SCMP_SYS(pivot_root),    SCMP_SYS(chroot),
    SCMP_SYS(fsopen),       SCMP_SYS(fsmount),       SCMP_SYS(fsconfig),      SCMP_SYS(fspick),
    SCMP_SYS(open_tree),    SCMP_SYS(move_mount),    SCMP_SYS(mount_setattr), SCMP_SYS(init_module),
    SCMP_SYS(finit_module), SCMP_SYS(delete_module), SCMP_SYS(kexec_load),    SCMP_SYS(kexec_file_load),
    SCMP_SYS(reboot),       SCMP_SYS(bpf),           SCMP_SYS(swapon),        SCMP_SYS(swapoff),
    SCMP_SYS(acct),         SCMP_SYS(iopl),          SCMP_SYS(ioperm)};
// Calls whose callers fall back to an older way when told the kernel lacks them: clone3 takes its flags in memory,
// out of a filter's sight, and glibc then uses clone; io_uring would make sockets and open files past the filter;
// userfaultfd serves no player, and exploits use it to hold the kernel still.
constexpr int kUnavailable[] = {SCMP_SYS(clone3), SCMP_SYS(io_uring_setup), SCMP_SYS(io_uring_enter),
                                SCMP_SYS(io_uring_register), SCMP_SYS(userfaultfd)};

// A comparison of a call's first argument, as libseccomp's SCMP_A0 macro makes one in C: the value compared with,
// or for a masked comparison the mask and then the value.
scmp_arg_cmp FirstArgument(scmp_compare compare, scmp_datum_t a, scmp_datum_t b = 0) {
    scmp_arg_cmp comparison = {};
    comparison.arg = 0;
    comparison.op = compare;
    comparison.datum_a = a;
    comparison.datum_b = b;
    return comparison;
}

template <size_t N>
bool Refuse(scmp_filter_ctx filter, int error, const int (&calls)[N]) {
    for (const int call : calls) {
        if (seccomp_rule_add(filter, SCMP_ACT_ERRNO(error), call, 0) != 0)
            return false;
    }
    return true;
}

bool Build(scmp_filter_ctx filter) {
    // Every thread at once, the ones already running included.
    if (seccomp_attr_set(filter, SCMP_FLTATR_CTL_TSYNC, 1) != 0)
        return false;
    // The filter is no reason to slow every thread with the speculation barriers some kernels give a filtered
    // process; a kernel too old to leave them out puts them in.
    seccomp_attr_set(filter, SCMP_FLTATR_CTL_SSB, 1);
    // Another architecture's calls (the 32-bit ones an x86-64 process can still make) are refused whole.
    if (seccomp_attr_set(filter, SCMP_FLTATR_ACT_BADARCH, SCMP_ACT_ERRNO(ENOSYS)) != 0)
        return false;
    if (!Refuse(filter, EPERM, kStartingPrograms) || !Refuse(filter, EPERM, kTracing) ||
        !Refuse(filter, EPERM, kNewNamespaces) || !Refuse(filter, EPERM, kAdministration) ||
        !Refuse(filter, ENOSYS, kUnavailable))
        return false;
    for (const unsigned long flag : kNamespaceFlags) {
        if (seccomp_rule_add(filter, SCMP_ACT_ERRNO(EPERM), SCMP_SYS(clone), 1,
                             FirstArgument(SCMP_CMP_MASKED_EQ, flag, flag)) != 0)
            return false;
    }
    // Local sockets only: the display, the sound server and the session's bus are reached through them.
    return seccomp_rule_add(filter, SCMP_ACT_ERRNO(EACCES), SCMP_SYS(socket), 1, FirstArgument(SCMP_CMP_NE, AF_UNIX)) ==
           0;
}

}  // namespace

bool FilterSystemCalls() {
    scmp_filter_ctx filter = seccomp_init(SCMP_ACT_ALLOW);
    if (filter == nullptr)
        return false;
    const bool loaded = Build(filter) && seccomp_load(filter) == 0;
    seccomp_release(filter);
    return loaded;
}

}  // namespace confinement
