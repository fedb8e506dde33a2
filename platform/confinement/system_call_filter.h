// The system calls a playing program never makes, refused for every thread of the process at once (seccomp, through
// libseccomp): starting other programs, sockets other than local ones, tracing or reading other processes, new
// namespaces and the kernel's administration. A refused call fails with an error its caller already handles (EPERM,
// EACCES, or ENOSYS where a fallback follows); nothing is killed. Every other call goes through.
#pragma once

namespace confinement {

// False when the kernel has no seccomp, or would not take the filter; the process then goes on without it.
bool FilterSystemCalls();

}  // namespace confinement
