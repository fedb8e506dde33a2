// Which rights each version of Landlock knows: a ruleset that names one the running kernel does not know is refused
// whole, and the program would then play with no sandbox at all.
#include <gtest/gtest.h>

#include "confinement/landlock_ruleset.h"

namespace {

using confinement::Abilities;
using confinement::AbilitiesOf;

constexpr uint64_t kFirstVersionRights = (1ull << 13) - 1;  // executing a file up to making a symbolic link
constexpr uint32_t kThreadSignalsFixed = 1u << 1;           // erratum 2

struct Case {
    int version;
    uint32_t errata;
    Abilities expected;
};

TEST(LandlockAbilities, EachVersionRefusesOnlyWhatItKnows) {
    const uint64_t refer = LANDLOCK_ACCESS_FS_REFER;
    const uint64_t truncate = LANDLOCK_ACCESS_FS_TRUNCATE;
    const uint64_t ioctl = LANDLOCK_ACCESS_FS_IOCTL_DEV;
    const Case cases[] = {
        {0, 0, {0, false, false}},
        {1, 0, {kFirstVersionRights, false, false}},
        {2, 0, {kFirstVersionRights | refer, false, false}},
        {3, 0, {kFirstVersionRights | refer | truncate, false, false}},
        {4, 0, {kFirstVersionRights | refer | truncate, true, false}},
        {5, 0, {kFirstVersionRights | refer | truncate | ioctl, true, false}},
        // Signals are scoped only where the kernel lets a process's threads signal one another across sandboxes.
        {6, 0, {kFirstVersionRights | refer | truncate | ioctl, true, false}},
        {6, kThreadSignalsFixed, {kFirstVersionRights | refer | truncate | ioctl, true, true}},
        {7, kThreadSignalsFixed | 1u, {kFirstVersionRights | refer | truncate | ioctl, true, true}},
    };
    for (const Case& c : cases) {
        const Abilities found = AbilitiesOf(c.version, c.errata);
        EXPECT_EQ(found.fileRights, c.expected.fileRights) << "version " << c.version;
        EXPECT_EQ(found.tcp, c.expected.tcp) << "version " << c.version;
        EXPECT_EQ(found.signalScope, c.expected.signalScope) << "version " << c.version << " errata " << c.errata;
    }
}

TEST(LandlockAbilities, TheRightsOfAllVersionsAreTheOnesTheRulesetsAskFor) {
    EXPECT_EQ(AbilitiesOf(7, 0).fileRights, confinement::access::kAll);
}

}  // namespace
