// The state fingerprint: the hash itself, the parts' bytes and order (golden values worked out
// by hand from the rules), the log lines, the chain over steps, and walks of broken lists.
#include "game/shell/fingerprint.h"

#include <string>
#include <vector>

#include "render/engine.h"
#include "game/hero/hero.h"
#include "game/core/mal.h"
#include "game/objects/nas.h"
#include "game/level/retry.h"
#include "game/shell/pads_fixture.h"
#include "platform/settings.h"
#include "sound/sound.h"

namespace {

using namespace padfix;

// Writes a free-list style block header at an arena offset.
MalBlock *block_at(int32_t off, uint32_t size, HeapOffset next)
{
    MalBlock *b = (MalBlock *)(HeapArena + off);
    std::memset(b, 0, sizeof *b);
    b->size = size;
    b->free_next = next;
    return b;
}

// Writes an object record's hashed words at an arena offset: status, type index, flags, the
// first general word, the first engine and the active list's next link.
uint8_t *object_at(int32_t off, uint32_t status, const void *engine, const void *next)
{
    uint8_t *o = HeapArena + off;
    std::memset(o, 0, 208);
    std::memcpy(o + 0, &status, 4);
    std::memcpy(o + 32, &next, sizeof next);
    std::memcpy(o + 160, &engine, sizeof engine);
    const uint16_t flags = 0x1400, type = 3;
    const uint32_t general = 0xAABBCCDD;
    std::memcpy(o + 176, &general, 4);
    std::memcpy(o + 200, &flags, 2);
    std::memcpy(o + 204, &type, 2);
    return o;
}

// An object record with every hashed field set apart, at an arena offset; the fields the walk
// must not hash (the general word's upper half, the other links) hold junk.
uint8_t *object_fields(int32_t off, uint32_t status, uint16_t type, uint16_t flags, uint32_t general,
                       const void *engine, const void *next)
{
    uint8_t *o = HeapArena + off;
    std::memset(o, 0x5A, sizeof(NasObject));
    std::memcpy(o + offsetof(NasObject, status), &status, 4);
    std::memcpy(o + offsetof(NasObject, type_index), &type, 2);
    std::memcpy(o + offsetof(NasObject, flags), &flags, 2);
    std::memcpy(o + offsetof(NasObject, general), &general, 4);
    std::memcpy(o + offsetof(NasObject, first_engine), &engine, sizeof engine);
    std::memcpy(o + offsetof(NasObject, active_next), &next, sizeof next);
    return o;
}

class FingerprintTest : public PadTest {
protected:
    void SetUp() override
    {
        PadTest::SetUp();
        std::memset(Heroes, 0, sizeof Heroes);
        std::memset(AudioVoiceStates, 0, sizeof AudioVoiceStates);
        RandomSeedA = RandomSeedB = 0;
        GameFrameCount = 0;
        NasHeapLive = 0;
        NASActiveHead = nullptr;
        MainHeap = MalHeap{};
        settings()->fingerprints = 0;
        Steps = 0;
        All = FNV_BASIS;
    }
    // The "fp" line of one step, with fingerprints set to 1.
    static std::string step_line()
    {
        settings()->fingerprints = 1;
        testing::internal::CaptureStdout();
        fingerprint_step();
        settings()->fingerprints = 0;
        return testing::internal::GetCapturedStdout();
    }
    // One named part ("heap", "objects", ...) of a step's line.
    static std::string part(const std::string &line, const char *name)
    {
        size_t at = line.find(std::string(" ") + name + " ");
        return at == std::string::npos ? "?" : line.substr(at + std::strlen(name) + 2, 8);
    }
};

// Runs first in its own process under CTest: nothing has started the chain.
// The chain as the program image holds it, read before any test runs.
const uint32_t ImageSteps = Steps;
const uint32_t ImageAll = All;

TEST(FingerprintResident, ChainStartsFromTheBasis)
{
    EXPECT_EQ(ImageSteps, 0u);
    EXPECT_EQ(ImageAll, 0x811C9DC5u);
}

TEST(Fnv1a, KnownStrings)
{
    // h = (h ^ byte) * 16777619 from 0x811C9DC5. For "a": 0x811C9DC5 ^ 0x61 = 0x811C9DA4, times
    // 0x01000193 modulo 2^32 = 0xE40C292C. "foobar" continues the same way to 0xBF9CF968.
    EXPECT_EQ(fnv1a(FNV_BASIS, "", 0), 0x811C9DC5u);
    EXPECT_EQ(fnv1a(FNV_BASIS, "a", 1), 0xE40C292Cu);
    EXPECT_EQ(fnv1a(FNV_BASIS, "foobar", 6), 0xBF9CF968u);
    EXPECT_EQ(fnv1a(fnv1a(FNV_BASIS, "foo", 3), "bar", 3), 0xBF9CF968u) << "a hash continues";
}

TEST_F(FingerprintTest, GoldenStep)
{
    // Every part from the rules, hashed by hand (low byte first for 32-bit values):
    // rand    seeds 0x01020304, 0xA0B0C0D0
    // game    396 zero bytes but byte 52 = 40 (LevelNumber), then FrameCount 7, GameFrameCount 5
    // heroes  the last 64 bytes of heroes 0..3: all zero but hero 1's byte 88 = 3
    // objects the count 0 (no extension heap)
    // heap    block 0x100 size 10, block 0x200 size 20, count 2; deferred 0x300, count 1
    // pads    704 zero bytes but byte 181 = 0x40 (pad 2's buttons, Cross)
    // sound   24 zero bytes but byte 5 = 1
    // all     from the basis: Steps 1, then the seven parts
    RandomSeedA = 0x01020304;
    RandomSeedB = 0xA0B0C0D0;
    GameInfoState.LevelNumber = 40;
    FrameCount = 7;
    GameFrameCount = 5;
    Heroes[1].action = 3;                        // the first byte of the hashed tail
    ((uint8_t *)&Heroes[0])[87] = 0xFF;          // before the hashed tail
    Heroes[4].health = 9;                        // the spare record is not hashed
    MainHeap.free_list = block_at(0x100, 10, 0x200);
    block_at(0x200, 20, 0);
    MainHeap.deferred = block_at(0x300, 99, 0);
    Pads[2].buttons = PAD_CROSS;
    AudioVoiceStates[5] = 1;

    EXPECT_EQ(step_line(), "fp 1 all F9C809A8 rand 4C5CDFA5 game EADD6C6F heroes 7CAA0CC6 objects 4B95F515 "
                           "heap E1E5AC40 pads 88710205 sound CB71789A\n");
    EXPECT_EQ(All, 0xF9C809A8u);
    EXPECT_EQ(fingerprint_steps(), 1u);
}

TEST_F(FingerprintTest, LogEveryThirtySteps)
{
    settings()->fingerprints = 30;
    testing::internal::CaptureStdout();
    fingerprint_start();
    for (int i = 0; i < 90; i++)
        fingerprint_step();
    std::string out = testing::internal::GetCapturedStdout();
    std::vector<std::string> lines;
    for (size_t at = 0, end; at < out.size(); at = end + 1) {
        end = out.find('\n', at);
        ASSERT_NE(end, std::string::npos) << "every line ends with a newline";
        lines.push_back(out.substr(at, end - at));
    }
    ASSERT_EQ(lines.size(), 4u) << out;
    EXPECT_EQ(lines[0], "fp start");
    const char *heads[] = {"fp 30 all ", "fp 60 all ", "fp 90 all "};
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(lines[i + 1].substr(0, std::strlen(heads[i])), heads[i]) << lines[i + 1];
}

TEST_F(FingerprintTest, NothingIsLoggedWhenOff)
{
    testing::internal::CaptureStdout();
    fingerprint_start();
    for (int i = 0; i < 40; i++)
        fingerprint_step();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(FingerprintTest, StartRestartsTheChain)
{
    fingerprint_step();
    uint32_t first = All;
    fingerprint_step();
    fingerprint_start();
    EXPECT_EQ(Steps, 0u);
    EXPECT_EQ(All, FNV_BASIS);
    EXPECT_EQ(fingerprint_step(), first) << "the same state after a start gives the first value again";
}

// A small game of pads and random numbers: the same start and the same pads give the same
// chain; one changed byte of the game state changes every value from its step on.
TEST_F(FingerprintTest, SameRunsSameChainOneByteChangesTheRest)
{
    auto run = [this](int change_at, uint32_t out[12]) {
        SetUp();
        use_fake_host();
        SetRandomSeed(0x1234, 0x5678);
        fingerprint_start();
        for (int step = 0; step < 12; step++) {
            Host.word[0] = (step % 3) ? PAD_CROSS : PAD_LEFT;
            pad_step();
            Random(100);
            if (step == change_at)
                GameInfoState.Wins[2] = 1;
            out[step] = fingerprint_step();
        }
    };
    uint32_t a[12], b[12], c[12];
    run(-1, a);
    run(-1, b);
    run(5, c);
    for (int i = 0; i < 12; i++) {
        EXPECT_EQ(a[i], b[i]) << "step " << i;
        if (i < 5)
            EXPECT_EQ(a[i], c[i]) << "step " << i << " comes before the change";
        else
            EXPECT_NE(a[i], c[i]) << "step " << i << " comes after the change";
    }
}

TEST_F(FingerprintTest, FreeListWalkEndsOutsideTheArena)
{
    MainHeap.free_list = block_at(0x100, 10, 0);
    std::string alone = part(step_line(), "heap");

    const HeapOffset outside[] = {-1, MAL_ARENA_BYTES, MAL_ARENA_BYTES - 8, INT32_MIN};
    for (HeapOffset link : outside) {
        block_at(0x100, 10, link);
        EXPECT_EQ(part(step_line(), "heap"), alone) << "a link to " << link << " ends the walk";
    }

    block_at(0x100, 10, 0x100); // a loop: the walk stops after 65536 blocks
    EXPECT_NE(part(step_line(), "heap"), alone);
}

TEST_F(FingerprintTest, ObjectWalk)
{
    NasHeapLive = 1;
    std::string none = part(step_line(), "objects");
    NasHeapLive = 0;
    EXPECT_EQ(part(step_line(), "objects"), none) << "an empty list hashes only the count 0";

    NasHeapLive = 1;
    static uint8_t outside[208];
    NASActiveHead = (NasObject *)outside;
    EXPECT_EQ(part(step_line(), "objects"), none) << "a head outside the arena visits nothing";

    // One object, alone, then followed by a link outside the arena.
    NASActiveHead = (NasObject *)object_at(0x1000, 1, nullptr, nullptr);
    std::string one = part(step_line(), "objects");
    EXPECT_NE(one, none);
    object_at(0x1000, 1, nullptr, outside);
    EXPECT_EQ(part(step_line(), "objects"), one) << "a link outside the arena ends the walk";
    object_at(0x1000, 1, outside, nullptr);
    EXPECT_EQ(part(step_line(), "objects"), one) << "an engine outside the arena hashes no position";

    // An engine inside the arena adds its position.
    uint8_t *engine = HeapArena + 0x2000;
    std::memset(engine, 0, 200);
    const int32_t pos[3] = {1, 2, 3};
    std::memcpy(engine + offsetof(EngineRecord, position), pos, sizeof pos);
    object_at(0x1000, 1, engine, nullptr);
    EXPECT_NE(part(step_line(), "objects"), one);

    // An object linked to itself: the walk stops after 4096 objects.
    uint8_t *self = HeapArena + 0x1000;
    object_at(0x1000, 1, nullptr, self);
    EXPECT_NE(part(step_line(), "objects"), one);
}

// The object part, byte by byte (FNV-1a from the basis, 32-bit values low byte first):
//   object 0x1000: offset 00 10 00 00, status 01 11 00 00, type 0B 0A, flags 1D 1C, the first
//     general word's halves 2D 2C then 2B 2A, then its engine's x, y, z: 04 03 02 01,
//     FB FF FF FF, FF FF FF 7F
//   object 0x1400: offset 00 14 00 00, status 01 00 00 00, type 04 00, flags 02 00, halves
//     01 00 then FF FF; no engine, so no position
//   the count 02 00 00 00
// Peers compare this value: any change of field, order or width changes it.
TEST_F(FingerprintTest, ObjectPartFieldOrder)
{
    NasHeapLive = 1;
    uint8_t *engine = HeapArena + 0x2000;
    std::memset(engine, 0x77, sizeof(EngineRecord));
    const int32_t pos[3] = {0x01020304, -5, 0x7FFFFFFF};
    std::memcpy(engine + offsetof(EngineRecord, position), pos, sizeof pos);
    uint8_t *second = object_fields(0x1400, 1, 4, 2, 0xFFFF0001, nullptr, nullptr);
    NASActiveHead = (NasObject *)object_fields(0x1000, 0x1101, 0x0A0B, 0x1C1D, 0x2A2B2C2D, engine, second);
    EXPECT_EQ(part(step_line(), "objects"), "3EBF2DD9");
}

// Walk limits: an object linked to itself is visited 4096 times and the count is 4096; a free
// block linked to itself 65536 times (offset 0x100 and size 10 each time, then the count
// 65536), and likewise the deferred list (offset 0x300 each time, then 65536). Values by hand
// from these byte sequences.
TEST_F(FingerprintTest, WalkLimitsPinned)
{
    NasHeapLive = 1;
    uint8_t *self = HeapArena + 0x1000;
    object_at(0x1000, 1, nullptr, self);
    NASActiveHead = (NasObject *)self;
    EXPECT_EQ(part(step_line(), "objects"), "8C860065") << "4096 visits and the count 4096";

    MainHeap.free_list = block_at(0x100, 10, 0x100);
    EXPECT_EQ(part(step_line(), "heap"), "57B9796C") << "65536 free blocks, an empty deferred list";
    MainHeap.deferred = block_at(0x300, 99, 0x300);
    EXPECT_EQ(part(step_line(), "heap"), "C503F3D5") << "65536 deferred blocks, offsets only";
}

} // namespace
