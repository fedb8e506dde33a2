#include "binkplay/frame_textures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "binkplay_fixture.h"

using namespace doubles;

namespace {

class FrameTexturesTest : public binkplay_test::BinkPathTest {
protected:
    IDirect3DDevice9* device = MakeTestDevice();
    FrameTextureSet& set = frameTextureSet;

    void Describe(int bufferCount, bool alpha) { set.descriptor = ScriptedFrameBuffers(bufferCount, 64, 32, alpha); }

    IDirect3DTexture9* Texture(int buffer, int plane) const { return set.entries[buffer].textures[plane]; }
    PlaneSlot& Slot(int buffer, int plane) { return set.descriptor.buffers[buffer].planes[plane]; }
    void* Memory(int buffer, int plane) const {
        return const_cast<uint8_t*>(StateOf(Texture(buffer, plane)).memory.data());
    }
    uint32_t Pitch(int buffer, int plane) const { return static_cast<uint32_t>(StateOf(Texture(buffer, plane)).pitch); }

    bool AllEntriesNull() const {
        for (const FrameTextures& entry : set.entries)
            for (IDirect3DTexture9* texture : entry.textures)
                if (texture != nullptr)
                    return false;
        return true;
    }
};

TEST_F(FrameTexturesTest, PlaneTexturePublishesTheMemoryOfAFirstLock) {
    IDirect3DTexture9* texture = nullptr;
    void* address = nullptr;
    uint32_t pitch = 0;

    EXPECT_TRUE(CreatePlaneTexture(device, 320, 240, 0, D3DFMT_A8, D3DPOOL_MANAGED, &texture, &address, &pitch));

    ASSERT_EQ(d3d9.textures.size(), 1u);
    ASSERT_EQ(texture, d3d9.textures[0]);
    EXPECT_EQ(Journal(), (std::vector<std::string>{
                             Call("CreateTexture", 320u, 240u, 1u, 0u, 28u, 1u, nullptr),
                             Call("LockRect", texture, 0u, nullptr, 0u),
                             Call("UnlockRect", texture, 0u),
                         }));
    EXPECT_EQ(address, StateOf(texture).memory.data());
    EXPECT_EQ(pitch, static_cast<uint32_t>(StateOf(texture).pitch));
    EXPECT_FALSE(StateOf(texture).locked);
}

TEST_F(FrameTexturesTest, PlaneTextureThatCannotBeCreatedIsNotStored) {
    d3d9.failingTextureCreation = 1;
    IDirect3DTexture9* texture = nullptr;
    void* address = nullptr;
    uint32_t pitch = 0;

    EXPECT_FALSE(CreatePlaneTexture(device, 8, 8, 0, D3DFMT_A8, D3DPOOL_MANAGED, &texture, &address, &pitch));

    EXPECT_EQ(texture, nullptr);
    EXPECT_EQ(Journal().size(), 1u);
}

TEST_F(FrameTexturesTest, PlaneTextureReturnedDespiteAFailureIsReleased) {
    d3d9.failingTextureCreation = 1;
    d3d9.failedTextureStillReturned = true;
    IDirect3DTexture9* texture = nullptr;
    void* address = nullptr;
    uint32_t pitch = 0;

    EXPECT_FALSE(CreatePlaneTexture(device, 8, 8, 0, D3DFMT_A8, D3DPOOL_MANAGED, &texture, &address, &pitch));

    EXPECT_EQ(texture, nullptr);
    ASSERT_EQ(d3d9.textures.size(), 1u);
    EXPECT_EQ(Journal().back(), Call("Release", d3d9.textures[0]));
    EXPECT_EQ(ReferencesOf(d3d9.textures[0]), 0u);
}

TEST_F(FrameTexturesTest, PlaneTextureWhoseFirstLockFailsStaysStoredForTheCallersCleanUp) {
    d3d9.failingLocks = {1};
    IDirect3DTexture9* texture = nullptr;
    uint32_t pitch = 77;
    void* address = &pitch;

    EXPECT_FALSE(CreatePlaneTexture(device, 8, 8, 0, D3DFMT_A8, D3DPOOL_MANAGED, &texture, &address, &pitch));

    EXPECT_EQ(texture, d3d9.textures.at(0));
    EXPECT_EQ(address, &pitch);
    EXPECT_EQ(pitch, 77u);
    EXPECT_TRUE(JournalLinesStartingWith("UnlockRect(").empty());
}

TEST_F(FrameTexturesTest, CreatesOneTexturePerWantedPlaneEachPublishingToItsOwnSlotInEitherChromaOrder) {
    testVariant = bik4Row;  // swapped: creation must not care
    Describe(2, true);

    ASSERT_TRUE(CreateFrameTextures(device, set));

    const std::string lumaSized = Call("CreateTexture", 64u, 32u, 1u, 0u, 28u, 1u, nullptr);
    const std::string chromaSized = Call("CreateTexture", 32u, 16u, 1u, 0u, 28u, 1u, nullptr);
    EXPECT_EQ(JournalLinesStartingWith("CreateTexture("),
              (std::vector<std::string>{lumaSized, chromaSized, chromaSized, lumaSized,  //
                                        lumaSized, chromaSized, chromaSized, lumaSized}));

    ASSERT_EQ(d3d9.textures.size(), 8u);
    for (int buffer = 0; buffer < 2; ++buffer) {
        for (int plane = PlaneY; plane < PlaneCount; ++plane) {
            EXPECT_EQ(Texture(buffer, plane), d3d9.textures[static_cast<size_t>(4 * buffer + plane)]);
            EXPECT_EQ(Slot(buffer, plane).address, Memory(buffer, plane)) << buffer << "/" << plane;
            EXPECT_EQ(Slot(buffer, plane).pitch, Pitch(buffer, plane)) << buffer << "/" << plane;
        }
    }
}

TEST_F(FrameTexturesTest, BufferCountZeroCreatesNothingAndSucceeds) {
    Describe(0, false);

    EXPECT_TRUE(CreateFrameTextures(device, set));

    EXPECT_TRUE(Journal().empty());
}

TEST_F(FrameTexturesTest, BufferCountAboveTwoFailsBeforeCreatingAnything) {
    Describe(2, false);
    set.descriptor.bufferCount = 3;

    EXPECT_FALSE(CreateFrameTextures(device, set));

    EXPECT_TRUE(Journal().empty());
    EXPECT_TRUE(AllEntriesNull());
}

struct CreationFailure {
    const char* name;
    int failingCreation;  // CreateTexture call, 0 for none
    int failingLock;      // LockRect call, 0 for none
    size_t texturesMade;  // by the double, until the failure
};

void PrintTo(const CreationFailure& c, std::ostream* os) { *os << c.name; }

class FrameTexturesCreationFailure : public FrameTexturesTest, public testing::WithParamInterface<CreationFailure> {};

TEST_P(FrameTexturesCreationFailure, ReleasesEveryTextureOfTheSetInOrderAndFails) {
    const CreationFailure& c = GetParam();
    Describe(2, false);
    d3d9.failingTextureCreation = c.failingCreation;
    if (c.failingLock != 0)
        d3d9.failingLocks = {c.failingLock};

    EXPECT_FALSE(CreateFrameTextures(device, set));

    ASSERT_EQ(d3d9.textures.size(), c.texturesMade);
    std::vector<std::string> releases;
    for (IDirect3DTexture9* texture : d3d9.textures)
        releases.push_back(Call("Release", texture));
    EXPECT_EQ(JournalLinesStartingWith("Release("), releases);
    for (IDirect3DTexture9* texture : d3d9.textures)
        EXPECT_EQ(ReferencesOf(texture), 0u);
    EXPECT_TRUE(AllEntriesNull());
    EXPECT_TRUE(GraphicsMisuse().empty());
}

const CreationFailure creationFailures[] = {
    {"FirstTexture", 1, 0, 0},
    {"FirstBuffersCb", 3, 0, 2},
    {"SecondBuffersY", 4, 0, 3},
    {"LastTexture", 6, 0, 5},
    {"FirstLock", 0, 1, 1},
    {"FirstLockOfSecondBuffer", 0, 4, 4},
    {"FirstLockOfLastTexture", 0, 6, 6},
};

INSTANTIATE_TEST_SUITE_P(Cases, FrameTexturesCreationFailure, testing::ValuesIn(creationFailures),
                         [](const testing::TestParamInfo<CreationFailure>& info) { return info.param.name; });

TEST_F(FrameTexturesTest, OnlyTheCurrentBufferIsLockedWritable) {
    Describe(2, false);
    ASSERT_TRUE(CreateFrameTextures(device, set));
    set.descriptor.currentIndex = 1;
    ClearJournal();

    LockFrameTextures(set);

    EXPECT_EQ(Journal(), (std::vector<std::string>{
                             Call("LockRect", Texture(0, PlaneY), 0u, nullptr, 0x10u),
                             Call("LockRect", Texture(0, PlaneCr), 0u, nullptr, 0x10u),
                             Call("LockRect", Texture(0, PlaneCb), 0u, nullptr, 0x10u),
                             Call("LockRect", Texture(1, PlaneY), 0u, nullptr, 0u),
                             Call("LockRect", Texture(1, PlaneCr), 0u, nullptr, 0u),
                             Call("LockRect", Texture(1, PlaneCb), 0u, nullptr, 0u),
                         }));
}

struct ChromaCase {
    const char* name;
    const VariantSettings* row;
    int crSlotTexture;  // the plane whose texture the Cr slot receives
    int cbSlotTexture;
};

void PrintTo(const ChromaCase& c, std::ostream* os) { *os << c.name; }

class FrameTexturesChromaOrder : public FrameTexturesTest, public testing::WithParamInterface<ChromaCase> {};

TEST_P(FrameTexturesChromaOrder, LockPublishesChromaByTheVariantsOrderAndUnlockClearsEveryAddress) {
    const ChromaCase& c = GetParam();
    testVariant = *c.row;
    Describe(2, true);
    ASSERT_TRUE(CreateFrameTextures(device, set));

    LockFrameTextures(set);

    for (int buffer = 0; buffer < 2; ++buffer) {
        EXPECT_EQ(Slot(buffer, PlaneY).address, Memory(buffer, PlaneY));
        EXPECT_EQ(Slot(buffer, PlaneCr).address, Memory(buffer, c.crSlotTexture));
        EXPECT_EQ(Slot(buffer, PlaneCb).address, Memory(buffer, c.cbSlotTexture));
        EXPECT_EQ(Slot(buffer, PlaneA).address, Memory(buffer, PlaneA));
        EXPECT_EQ(Slot(buffer, PlaneCr).pitch, Pitch(buffer, c.crSlotTexture));
    }
    ClearJournal();

    UnlockFrameTextures(set);

    std::vector<std::string> unlocks;
    for (int buffer = 0; buffer < 2; ++buffer)
        for (int plane = PlaneY; plane < PlaneCount; ++plane)
            unlocks.push_back(Call("UnlockRect", Texture(buffer, plane), 0u));
    EXPECT_EQ(Journal(), unlocks);
    for (int buffer = 0; buffer < 2; ++buffer) {
        for (int plane = PlaneY; plane < PlaneCount; ++plane) {
            EXPECT_EQ(Slot(buffer, plane).address, nullptr) << buffer << "/" << plane;
            EXPECT_NE(Slot(buffer, plane).pitch, 0u) << "pitches are left as they are";
        }
    }
    EXPECT_TRUE(GraphicsMisuse().empty());
}

const ChromaCase chromaCases[] = {
    {"Standard", &bik5Row, PlaneCr, PlaneCb},
    {"Swapped", &bik4Row, PlaneCb, PlaneCr},
};

INSTANTIATE_TEST_SUITE_P(Variants, FrameTexturesChromaOrder, testing::ValuesIn(chromaCases),
                         [](const testing::TestParamInfo<ChromaCase>& info) { return info.param.name; });

TEST_F(FrameTexturesTest, WithoutAlphaTheASlotIsNeverWritten) {
    Describe(1, false);
    ASSERT_TRUE(CreateFrameTextures(device, set));
    int marker = 0;
    Slot(0, PlaneA).address = &marker;
    Slot(0, PlaneA).pitch = 5;

    LockFrameTextures(set);
    EXPECT_EQ(Slot(0, PlaneA).address, &marker);
    UnlockFrameTextures(set);

    EXPECT_EQ(Slot(0, PlaneA).address, &marker);
    EXPECT_EQ(Slot(0, PlaneA).pitch, 5u);
    EXPECT_EQ(Texture(0, PlaneA), nullptr);
}

TEST_F(FrameTexturesTest, AFailedPerFrameLockLeavesItsSlotAndTheStepGoesOn) {
    Describe(1, false);
    ASSERT_TRUE(CreateFrameTextures(device, set));
    d3d9.failingLocks = {d3d9.lockCalls + 2};  // the Cr texture's
    Slot(0, PlaneCr).address = &set;

    LockFrameTextures(set);

    EXPECT_EQ(Slot(0, PlaneCr).address, &set);
    EXPECT_EQ(Slot(0, PlaneY).address, Memory(0, PlaneY));
    EXPECT_EQ(Slot(0, PlaneCb).address, Memory(0, PlaneCb));
    EXPECT_EQ(JournalLinesStartingWith("LockRect(").size(), 3u + 3u);
}

TEST_F(FrameTexturesTest, ABufferWithoutAChromaPlaneIsLockedAndUnlockedWithoutIt) {
    Describe(2, false);
    Slot(1, PlaneCb).allocate = 0;
    ASSERT_TRUE(CreateFrameTextures(device, set));
    ASSERT_EQ(Texture(1, PlaneCb), nullptr);
    ClearJournal();

    LockFrameTextures(set);
    UnlockFrameTextures(set);

    EXPECT_EQ(JournalLinesStartingWith("LockRect(").size(), 5u);
    EXPECT_EQ(JournalLinesStartingWith("UnlockRect(").size(), 5u);
    EXPECT_EQ(Slot(1, PlaneCb).address, nullptr);
    EXPECT_TRUE(GraphicsMisuse().empty());
}

TEST_F(FrameTexturesTest, ReleaseCoversBothEntriesWhateverTheBufferCount) {
    Describe(2, false);
    ASSERT_TRUE(CreateFrameTextures(device, set));
    set.descriptor.bufferCount = 0;
    ClearJournal();

    ReleaseFrameTextures(set);

    EXPECT_EQ(JournalLinesStartingWith("Release(").size(), 6u);
    EXPECT_TRUE(AllEntriesNull());
}

}  // namespace
