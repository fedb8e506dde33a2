#include "confinement/landlock_ruleset.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace confinement {

namespace {

// The ruleset's attributes as the kernel takes them from its fourth version on; an older kernel takes the longer
// record as long as what it does not know is zero.
struct RulesetAttributes {
    uint64_t handledAccessFs;
    uint64_t handledAccessNet;
    uint64_t scoped;
};

constexpr uint64_t kBindTcp = 1ull << 0;
constexpr uint64_t kConnectTcp = 1ull << 1;
constexpr uint64_t kScopeSignal = 1ull << 1;
// Erratum 2: a sandboxed thread could not signal the other threads of its own process.
constexpr uint32_t kThreadSignalsFixed = 1u << 1;

int RunningVersion() {
    const long version = syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
    return version < 0 ? 0 : static_cast<int>(version);
}

uint32_t RunningErrata() {
    const long errata = syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_ERRATA);
    return errata < 0 ? 0 : static_cast<uint32_t>(errata);
}

}  // namespace

Abilities AbilitiesOf(int version, uint32_t fixedErrata) {
    Abilities abilities;
    if (version < 1)
        return abilities;
    abilities.fileRights = LANDLOCK_ACCESS_FS_MAKE_SYM * 2 - 1;  // every right up to making symbolic links
    if (version >= 2)
        abilities.fileRights |= LANDLOCK_ACCESS_FS_REFER;
    if (version >= 3)
        abilities.fileRights |= LANDLOCK_ACCESS_FS_TRUNCATE;
    abilities.tcp = version >= 4;
    if (version >= 5)
        abilities.fileRights |= LANDLOCK_ACCESS_FS_IOCTL_DEV;
    abilities.signalScope = version >= 6 && (fixedErrata & kThreadSignalsFixed) != 0;
    return abilities;
}

std::optional<LandlockRuleset> LandlockRuleset::Create(uint64_t fileRights, bool refuseTcpAndSignals) {
    const int version = RunningVersion();
    const Abilities abilities = AbilitiesOf(version, version >= 6 ? RunningErrata() : 0);
    RulesetAttributes attributes = {};
    attributes.handledAccessFs = fileRights & abilities.fileRights;
    if (refuseTcpAndSignals && abilities.tcp)
        attributes.handledAccessNet = kBindTcp | kConnectTcp;
    if (refuseTcpAndSignals && abilities.signalScope)
        attributes.scoped = kScopeSignal;
    if (attributes.handledAccessFs == 0)
        return std::nullopt;
    const long descriptor = syscall(SYS_landlock_create_ruleset, &attributes, sizeof attributes, 0);
    if (descriptor < 0)
        return std::nullopt;
    return LandlockRuleset(static_cast<int>(descriptor), attributes.handledAccessFs);
}

LandlockRuleset::LandlockRuleset(LandlockRuleset&& other) noexcept
    : descriptor_(other.descriptor_), handled_(other.handled_) {
    other.descriptor_ = -1;
}

LandlockRuleset::~LandlockRuleset() {
    if (descriptor_ >= 0)
        close(descriptor_);
}

void LandlockRuleset::Allow(const std::filesystem::path& path, uint64_t rights) {
    const int place = open(path.c_str(), O_PATH | O_CLOEXEC);
    if (place < 0)
        return;
    struct stat status = {};
    landlock_path_beneath_attr rule = {};
    rule.parent_fd = place;
    rule.allowed_access = rights & handled_;
    if (fstat(place, &status) == 0 && !S_ISDIR(status.st_mode))
        rule.allowed_access &= access::kOnAFile;
    if (rule.allowed_access != 0)
        syscall(SYS_landlock_add_rule, descriptor_, LANDLOCK_RULE_PATH_BENEATH, &rule, 0);
    close(place);
}

bool LandlockRuleset::Enforce() {
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && syscall(SYS_landlock_restrict_self, descriptor_, 0) == 0;
}

}  // namespace confinement
