// Landlock, the kernel's own unprivileged sandbox, through its system calls: a ruleset refuses the access rights it
// handles except where a rule gives some back beneath a path; enforced, it holds the calling thread and every thread
// and process that thread starts from then on, for good. Rulesets stack: a later one can only take away more.
#pragma once

#include <linux/landlock.h>

#include <cstdint>
#include <filesystem>
#include <optional>

// Debian 12's kernel headers stop at Landlock's second version; these are the later versions' rights, as the kernel
// numbers them.
#ifndef LANDLOCK_ACCESS_FS_TRUNCATE
#define LANDLOCK_ACCESS_FS_TRUNCATE (1ULL << 14)
#endif
#ifndef LANDLOCK_ACCESS_FS_IOCTL_DEV
#define LANDLOCK_ACCESS_FS_IOCTL_DEV (1ULL << 15)
#endif

namespace confinement {

namespace access {
constexpr uint64_t kRead = LANDLOCK_ACCESS_FS_READ_FILE | LANDLOCK_ACCESS_FS_READ_DIR;
// A device's use: opened for writing too, and driven with its own requests.
constexpr uint64_t kUseDevice = LANDLOCK_ACCESS_FS_WRITE_FILE | LANDLOCK_ACCESS_FS_IOCTL_DEV;
// Everything that creates, changes, removes or moves a file or folder.
constexpr uint64_t kWrite = LANDLOCK_ACCESS_FS_WRITE_FILE | LANDLOCK_ACCESS_FS_REMOVE_DIR |
                            LANDLOCK_ACCESS_FS_REMOVE_FILE | LANDLOCK_ACCESS_FS_MAKE_CHAR |
                            LANDLOCK_ACCESS_FS_MAKE_DIR | LANDLOCK_ACCESS_FS_MAKE_REG | LANDLOCK_ACCESS_FS_MAKE_SOCK |
                            LANDLOCK_ACCESS_FS_MAKE_FIFO | LANDLOCK_ACCESS_FS_MAKE_BLOCK | LANDLOCK_ACCESS_FS_MAKE_SYM |
                            LANDLOCK_ACCESS_FS_REFER | LANDLOCK_ACCESS_FS_TRUNCATE | LANDLOCK_ACCESS_FS_IOCTL_DEV;
constexpr uint64_t kAll = kRead | kWrite | LANDLOCK_ACCESS_FS_EXECUTE;
// What a rule on a file, rather than a folder, can give.
constexpr uint64_t kOnAFile = LANDLOCK_ACCESS_FS_EXECUTE | LANDLOCK_ACCESS_FS_WRITE_FILE |
                              LANDLOCK_ACCESS_FS_READ_FILE | LANDLOCK_ACCESS_FS_TRUNCATE | LANDLOCK_ACCESS_FS_IOCTL_DEV;
}  // namespace access

// What a version of Landlock can refuse.
struct Abilities {
    uint64_t fileRights = 0;
    bool tcp = false;          // binding and connecting TCP sockets
    bool signalScope = false;  // signals to processes outside the sandbox, with threads of one process left alone
};
// The abilities of Landlock `version` (0: none), given the bit mask of the errata the kernel has fixed.
Abilities AbilitiesOf(int version, uint32_t fixedErrata);

class LandlockRuleset {
public:
    // A ruleset that refuses `fileRights`, as far as the running kernel knows them, and when asked also TCP and
    // signals to other processes where the kernel can; none when the kernel has no Landlock or has it switched off.
    static std::optional<LandlockRuleset> Create(uint64_t fileRights, bool refuseTcpAndSignals);
    LandlockRuleset(LandlockRuleset&& other) noexcept;
    LandlockRuleset& operator=(LandlockRuleset&&) = delete;
    ~LandlockRuleset();

    // Gives `rights` back beneath the folder `path`, or on the file `path` the rights a file can have. A path that
    // does not exist, and rights the ruleset does not refuse, are passed over.
    void Allow(const std::filesystem::path& path, uint64_t rights);
    // Sets no_new_privs, which the kernel requires of an unprivileged sandbox, and enforces the ruleset on the
    // calling thread; false when the kernel would not.
    bool Enforce();

private:
    LandlockRuleset(int descriptor, uint64_t handled) : descriptor_(descriptor), handled_(handled) {}

    int descriptor_;
    uint64_t handled_;
};

}  // namespace confinement
