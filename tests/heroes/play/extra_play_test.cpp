// Extra heroes in play: the clip names a stand binds, the length of step lists, the made frame
// drawn for a game frame (stretched, looping, once, a polar fall past its split, a bound
// sequence), the banks of bank changes, the animation names looked up and the heroes' sounds.
#include <vector>

#include "game/core/mal.h"
#include "game/front/podium/podium.h"
#include "game/hero/heroanim.h"
#include "game/level/retry.h"
#include "game/load/dbase.h"
#include "game/load/loader.h"
#include "game/objects/anim.h"
#include "heroes/play/extra_hero.h"
#include "heroes/play/extra_play.h"
#include "platform/data/archive.h"
#include "pc/host/platform.h"
#include "render/layer/subobject.h"

#include "heroes/extra_fixture.h"

namespace {

// The base fixture resets the shared tables; this one adds a single live variant for player 0. The
// variant keeps raw pointers into Sub and MadeBytes, so both are members and last as long as the
// test body.
class ExtraPlayTest : public ExtraTest {
protected:
    SubObject Sub = {};
    std::vector<uint8_t> MadeBytes;
    int32_t SavedCount = 0;

    // Player 0 plays hero 1 in hero 2's place: one variant drawn from bank 283 for game model 2.
    ExtraVariant &live(std::vector<uint8_t> made)
    {
        // The level's step counter is a global that several tests move. It is saved here and not
        // in SetUp, so live() has to run before a test sets the counter, or TearDown puts back the
        // wrong value.
        SavedCount = GameFrameCount;
        MadeBytes = std::move(made);
        PlayerExtra[0] = 1, PlayerBase[0] = 2;
        ExtraPlay &p = Play[0];
        p.live = 1, p.object = &Sub, p.variant_count = 1;
        ExtraVariant &v = p.variants[0];
        // Banks are numbered 272 + 11 * hero + kind, so 283 is hero 1's bank of kind 0, the
        // on-foot one.
        v.bank_entry = &HeroModelBank[283];
        v.game_model = 2;
        v.made_file = MadeBytes.data();
        v.made_length = (int32_t)MadeBytes.size();
        // With -1 no animation or sequence is running yet, so the first frame asked for starts one
        // at the current step count.
        v.current_anim = v.current_seq = -1;
        // The ratio is in 4096ths: 4096 leaves the game's points at their own size.
        v.height_ratio = 4096;
        // A zero here would bind the sequence to made animation 0, so unbound sequences need -1.
        for (int16_t &s : v.seq_anim)
            s = -1;
        // The lookup gives up at once while this flag is 0, whatever the record holds.
        AnyPlaying = 1;
        Sub.model = &HeroModelBank[283];
        Heroes[0].anim_cursor = nullptr;
        Heroes[0].model_part = &Sub;
        Heroes[0].sequence = 100; // no sequence of the 72 a pack can bind
        Heroes[0].character = 2;
        return v;
    }
    void TearDown() override
    {
        GameFrameCount = SavedCount;
        ExtraTest::TearDown();
    }
};

// first_had takes the alternatives in the order the clip text names them, not in the file's order:
// HOP comes first in the file, yet LEAP wins. A range is given in game frames and comes back
// multiplied by the kind's subframes, so with 2 subframes LEAP:2-5 becomes 4 to 10, and LEAP:3
// becomes 6 to 6.
TEST(ExtraClips, TheFirstNameTheMadeModelHas)
{
    const std::vector<uint8_t> both = anim_file({{"HOP", 10}, {"LEAP", 20}});
    const std::vector<uint8_t> hop = anim_file({{"HOP", 10}});
    HeroKindDef kind = {};
    kind.subframes = 2;
    struct Case {
        const std::vector<uint8_t> *made;
        const char *clip;
        int ok;
        const char *name;
        int32_t first, last;
    } cases[] = {
        {&both, "LEAP:2-5 HOP", 1, "LEAP", 4, 10},
        {&hop, "LEAP:2-5 HOP", 1, "HOP", -1, -1},
        {&both, "LEAP:3", 1, "LEAP", 6, 6},
        {&both, "  SKIP   HOP:1-2", 1, "HOP", 2, 4},
        {&both, "ABCDEFGHIJKLMNOPQRSTUVWXY HOP", 1, "HOP", -1, -1},
        {&both, "SKIP JUMP", 0, nullptr, -1, -1},
        {&both, "", 0, nullptr, -1, -1},
        {&both, nullptr, 0, nullptr, -1, -1},
    };
    for (const Case &c : cases) {
        uint32_t hash = 0;
        // A name without a range must read -1 for both ends, which is how a whole clip is told
        // apart from a range starting at frame 0.
        int32_t first = -1, last = -1;
        const int ok = first_had(&kind, c.clip, c.made->data(), (int32_t)c.made->size(), &hash, &first, &last);
        const char *clip = c.clip ? c.clip : "(none)";
        EXPECT_EQ(ok, c.ok) << clip;
        // When no alternative is found the hash carries no meaning, so it is compared just for the
        // cases that expect a name.
        if (c.name) {
            EXPECT_EQ(hash, string_hash(c.name)) << clip;
        }
        EXPECT_EQ(first, c.first) << clip;
        EXPECT_EQ(last, c.last) << clip;
    }
    // An alternative of 24 characters is no name, even when the model had it.
    const std::vector<uint8_t> long_name = anim_file({{"ABCDEFGHIJKLMNOPQRSTUVWX", 4}});
    uint32_t hash;
    EXPECT_EQ(first_had(&kind, "ABCDEFGHIJKLMNOPQRSTUVWX", long_name.data(), (int32_t)long_name.size(), &hash,
                        nullptr, nullptr),
              0);
}

// A list's first word is its hold, and a frame lasts hold + 1 steps: with hold 3, two frames make
// 8. The sum covers one pass, up to the command that ends or restarts the list.
TEST(ExtraSteps, StepListLengths)
{
    static const uint16_t plain[] = {3, 0x4000, 0x4001, 0x8000, 0};
    // With a hold of 1 a frame takes 2 steps. The repeat command gives the next frame 3 * 2 steps,
    // and the frame after it adds 2, which makes 8.
    static const uint16_t repeated[] = {1, 0x8007, 3, 0x4000, 0x4001, 0x8000, 0};
    // The command sets the hold to 4, so what follows lasts 5 steps apiece. The shown event takes
    // time like a frame, hence 3 * 5 = 15.
    static const uint16_t held[] = {0, 0x8018, 4, 0x4000, 0x8002, 9, 0x4001, 0x8004, 5};
    static const uint16_t sounds[] = {2, 0x8008, 77, 0x4000, 0x800B, 0x4001, 0x8005, 3};
    // The word 0x4001 looks like a frame but is the argument of the flag command before it. Just
    // 0x4000 and 0x4002 are counted, one step each. Reading the argument as a frame would give 3.
    static const uint16_t no_repeat[] = {0, 0x8007, 0, 0x4000, 0x8019, 0x4001, 0x801A, 2, 0x4002, 0x8004, 0};
    // This list has no end command, so the reading limit alone stops the walk: words 1 to 255 are
    // frames of 2 steps, which makes 510.
    static uint16_t endless[300];
    endless[0] = 1;
    for (int32_t i = 1; i < 300; i++)
        endless[i] = 0x4000;
    struct Case {
        const uint16_t *list;
        int32_t steps;
        const char *what;
    } cases[] = {
        {plain, 8, "two frames of four steps"},
        {repeated, 8, "a frame repeated three times, then one more, of two steps each"},
        {held, 15, "the hold set to 4: a frame, a shown event, a frame"},
        {sounds, 6, "a sound's argument skipped, the voice-off has none"},
        {no_repeat, 2, "a repeat of 0 counts once; flag commands skip their bits"},
        {endless, 510, "words after the 256th are not read"},
        {nullptr, 0, "no list"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(seq_length(c.list), c.steps) << c.what;
}

// A frame word holds its type in the high bits, the animation from bit 7 up and the frame in the
// low 7 bits. The test goes through the three ways a made frame is chosen: stretched (loop 0),
// looping (1) and once (2).
TEST_F(ExtraPlayTest, GameFramesOntoMadeClips)
{
    ExtraVariant &v = live(anim_file({{"A", 1}, {"B", 48}}));
    v.anim_count = 4;
    // Game animation 3 has 24 frames and is drawn from the 48 of made animation 1, so game frame f
    // lands on f * 48 / 24 = 2f.
    v.game_frames[3] = 24, v.count[3] = 48, v.made_anim[3] = 1, v.loop[3] = 0;
    for (int32_t f : {0, 1, 5, 23})
        EXPECT_EQ(extra_hero_frame(&Sub, 0x4000 | 3 << 7 | f), 0x4000u | 1 << 7 | 2 * f)
            << "a stretched game frame " << f;
    // The range now starts at 5 and is 12 frames long: game frame 12 of 24 gives 5 + 12 * 12 / 24
    // = 11.
    v.first[3] = 5, v.count[3] = 12;
    EXPECT_EQ(extra_hero_frame(&Sub, 0x4000 | 3 << 7 | 12), 0x4000u | 1 << 7 | (5 + 6)) << "from the range's first";
    EXPECT_EQ(extra_hero_frame(&Sub, 0x1000 | 3 << 7 | 12), 0x1000u | 1 << 7 | (5 + 6)) << "the frame's type is kept";
    // anim_count is 4, so animation 4 is the first one out of range and its word comes back
    // unchanged.
    EXPECT_EQ(extra_hero_frame(&Sub, 0x4000 | 4 << 7 | 2), 0x4000u | 4 << 7 | 2) << "past the game's animations";
    EXPECT_EQ(extra_hero_frame(&Sub, 0x2001), 0x2001u) << "a sub-model frame is the made sub-model 1";
    EXPECT_EQ(extra_hero_frame(&Sub, 0x2005), 0x2001u);
    EXPECT_EQ(extra_hero_frame(&Sub, 0x5003), 0x5003u) << "an entity frame is left";

    // Looping by the level's steps times the subframes, even while the game's frames restart.
    Def[0].kinds[0].subframes = 2;
    // Two made frames pass per step and wrap at 10: seven steps after the start give 14, which is
    // frame 4. The game's frame falling back to 0 at step 104 doesn't restart the loop.
    v.loop[1] = 1, v.count[1] = 10, v.first[1] = 0, v.made_anim[1] = 1, v.game_frames[1] = 8;
    struct Step {
        int32_t count, game_frame, made;
    } loop[] = {{100, 0, 0}, {103, 3, 6}, {104, 0, 8}, {107, 3, 4}, {112, 1, 4}};
    for (const Step &s : loop) {
        GameFrameCount = s.count;
        EXPECT_EQ(extra_hero_frame(&Sub, 0x4000 | 1 << 7 | s.game_frame), 0x4000u | 1 << 7 | s.made)
            << "looping, step " << s.count;
    }
    // Once: from the animation's start, held on its last frame; a frame going back restarts it.
    v.loop[2] = 2, v.count[2] = 6, v.made_anim[2] = 1, v.game_frames[2] = 8;
    // Four steps give 8, past the six made frames, so the last one, 5, is held. At step 205 the
    // game's frame drops from 4 to 2, which counts as a new start, and step 206 is again one step
    // in.
    Step once[] = {{200, 0, 0}, {201, 1, 2}, {204, 4, 5}, {205, 2, 0}, {206, 3, 2}};
    for (const Step &s : once) {
        GameFrameCount = s.count;
        EXPECT_EQ(extra_hero_frame(&Sub, 0x4000 | 2 << 7 | s.game_frame), 0x4000u | 1 << 7 | s.made)
            << "once, step " << s.count;
    }
}

// Up to the split a game frame is the made frame of the same number. Beyond it, game frames 32 to
// 39 spread over made frames 32 to 49: frame 35 gives 32 + 3 * 17 / 7 = 39, rounded down. Both
// ends have to meet exactly, or the fall would jump at the split or stop short of its last frame.
TEST_F(ExtraPlayTest, APolarFallPastItsSplit)
{
    ExtraVariant &v = live(anim_file({{"FALL", 50}}));
    v.kind = v.asked_kind = 1;
    v.anim_count = 1;
    v.game_frames[0] = 40, v.count[0] = 50, v.split[0] = 32, v.loop[0] = 0;
    struct Case {
        int32_t game, made;
    } cases[] = {{0, 0}, {10, 10}, {31, 31}, {32, 32}, {35, 39}, {38, 46}, {39, 49}};
    for (const Case &c : cases)
        EXPECT_EQ(extra_hero_frame(&Sub, 0x4000 | c.game), 0x4000u | c.made)
            << "game frame " << c.game << ": the rest stretch over made frames 32..49 up to game frame 39";
}

TEST_F(ExtraPlayTest, ABoundSequenceRunsByTheLevelsSteps)
{
    ExtraVariant &v = live(anim_file({{"LEAP", 30}}));
    // No game animation is mapped, so a changed frame word can come from the bound sequence alone.
    v.anim_count = 0;
    AnimCursor cursor = {};
    static const uint16_t list[] = {1, 0x4000, 0x4001, 0x8000, 0};
    cursor.list = list;
    cursor.position = 1;
    cursor.frame = 0x4000;
    Heroes[0].anim_cursor = &cursor;
    Heroes[0].sequence = 6; // JUMP
    // Sequence 6 plays eight frames of made animation 0 from frame 4, looping. The first call at
    // step 50 is its start; step 61 is 11 steps in, and 11 % 8 = 3 gives frame 7.
    v.seq_anim[6] = 0, v.seq_first[6] = 4, v.seq_count[6] = 8, v.seq_loop[6] = 1;
    GameFrameCount = 50;
    EXPECT_EQ(extra_hero_frame(&Sub, 0x4000), 0x4000u | 4);
    GameFrameCount = 53;
    EXPECT_EQ(extra_hero_frame(&Sub, 0x4000), 0x4000u | 7);
    GameFrameCount = 61;
    EXPECT_EQ(extra_hero_frame(&Sub, 0x4000), 0x4000u | (4 + 11 % 8));
    // A sequence holds just while the cursor's frame is the one being drawn. On a mismatch the
    // word takes the ordinary path and the running sequence is forgotten, so a later match starts
    // afresh.
    cursor.frame = 0x4001;
    EXPECT_EQ(extra_hero_frame(&Sub, 0x4000), 0x4000u) << "the cursor shows another frame: not the sequence's";
    EXPECT_EQ(v.current_seq, -1);
}

TEST_F(ExtraPlayTest, BankChangesOfTheBaseHeroesModels)
{
    // The table is indexed by base hero number, 1 to 8. Bank 63 is at index 2, the hero that
    // player 0 stands in for, and it belongs to kind 4, hence 272 + 11 + 4 = 287. Bank 62 is hero
    // 1's, and 17 isn't in the table, so both stay.
    static const uint16_t Tank[10] = {0, 62, 63, 64, 65, 66, 67, 68, 69, 0};
    live(anim_file({{"A", 1}}));
    ModelsFrom = Tank;
    struct Case {
        int32_t player, bank, answer;
    } cases[] = {{0, 63, 272 + 11 + 4}, {0, 62, 62}, {0, 17, 17}, {1, 63, 63}, {-1, 63, 63}, {4, 63, 63}};
    for (const Case &c : cases)
        EXPECT_EQ(extra_hero_bank(c.player, c.bank), c.answer) << "player " << c.player << " bank " << c.bank;
    PlayerBase[0] = 9;
    EXPECT_EQ(extra_hero_bank(0, 63), 63) << "a player with no free base hero is not replaced";
}

// The lookup tries the asked name itself, then the alternatives of its move, then BREATHE. JUMP
// skips LEAP, which the made model lacks, and ends at HOP_B; SKATE's one alternative is missing
// and SKID has no move, so both end at BREATHE.
TEST_F(ExtraPlayTest, AnimationNamesLookedUpInTheMadeModel)
{
    live(anim_file({{"RUN", 8}, {"HOP_B", 6}, {"BREATHE", 20}}));
    Moves[0][0] = {"JUMP", "LEAP HOP_B", 0};
    Moves[0][1] = {"SKATE", "GLIDE", 1};
    uint8_t loaded = 0;
    // A model pointer that isn't null marks the bank as loaded. This byte holds no model: the
    // names are read from the variant's made file.
    HeroModelBank[283].model = &loaded;
    struct Case {
        const char *asked, *answer;
    } cases[] = {{"RUN", "RUN"}, {"JUMP", "HOP_B"}, {"SKATE", "BREATHE"}, {"SKID", "BREATHE"}};
    for (const Case &c : cases)
        EXPECT_EQ(extra_hero_anim_key(&HeroModelBank[283], string_hash(c.asked)), string_hash(c.answer)) << c.asked;
    EXPECT_EQ(extra_hero_anim_key(&HeroModelBank[2], string_hash("SKID")), string_hash("SKID")) << "another entry";
    HeroModelBank[283].model = nullptr;
    EXPECT_EQ(extra_hero_anim_key(&HeroModelBank[283], string_hash("SKID")), string_hash("SKID")) << "not loaded";
}

// An answer of 1 means the extra hero has taken the sound over, whether a voice plays or nothing
// does; 0 leaves it to the game.
TEST_F(ExtraPlayTest, SoundsOfTheBaseHeroesRange)
{
    live(anim_file({{"A", 1}}));
    // Base hero 2's first hit sound is 54: its range is 52..77.
    Voices[0] = {0, 1}, Voices[1] = {3, 5}, Voices[2] = {-1, 0};
    struct Case {
        int32_t sound, owned;
        const char *what;
    } cases[] = {
        {51, 0, "below the range"},     {52, 0, "offset 0, code 1: the game's own"},
        {55, 1, "offset 3: a voice"},   {60, 1, "no pair: silent"},
        {77, 1, "the range's last"},    {78, 0, "past the range"},
        {4, 0, "another hero's sound"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(extra_hero_sound(c.sound), c.owned) << c.sound << ": " << c.what;
    // Ending the list at its first entry also removes the pair that left offset 0 to the game, so
    // sound 52 becomes a silent one.
    Voices[0] = {-1, 0};
    EXPECT_EQ(extra_hero_sound(52), 1) << "no voice pairs: every sound of the range is silent";
    Play[0].live = 0;
    EXPECT_EQ(extra_hero_sound(55), 0) << "a record not live";
}

// A match needs both the drawable and its entry: the record's own object, showing either the made
// bank or the entry of the game model it replaces. The second matters because extra_hero_dbase is
// asked with the game's entry, 2, and answers with the made one, 283.
TEST_F(ExtraPlayTest, OnlyTheHerosDrawablesAndEntriesMatch)
{
    live(anim_file({{"A", 1}}));
    SubObject other = {};
    other.model = &HeroModelBank[283];
    ExtraVariant *v = nullptr;
    EXPECT_EQ(playing(&Sub, &v), &Play[0]);
    EXPECT_EQ(v, &Play[0].variants[0]);
    EXPECT_EQ(playing(&other, &v), nullptr) << "another drawable";
    Sub.model = &HeroModelBank[2];
    EXPECT_EQ(playing(&Sub, &v), &Play[0]) << "the game model's own entry";
    Sub.model = &HeroModelBank[3];
    EXPECT_EQ(playing(&Sub, &v), nullptr) << "another entry";
    EXPECT_EQ(extra_hero_dbase(&Sub, &HeroModelBank[3]), &HeroModelBank[3]);
    Sub.model = &HeroModelBank[2];
    EXPECT_EQ(extra_hero_dbase(&Sub, &HeroModelBank[2]), &HeroModelBank[283]);
    AnyPlaying = 0;
    EXPECT_EQ(playing(&Sub, &v), nullptr);
}

} // namespace

namespace {

using ExtraPodium = ExtraTest;

TEST_F(ExtraPodium, AHeroWithAPodiumModelTakesItsPreferredHerosMoves)
{
    static uint8_t model[4];
    settings()->extra_heroes = 1;
    PlayerExtra[0] = 1, PlayerBase[0] = 2;
    // Def counts from 0 while Made and BonusHave are indexed by hero number, so Def[0], Made[1]
    // and BonusHave[1] all belong to hero 1.
    Def[0].prefer = 3;
    BonusHave[1] = 1;
    int32_t bank = -1;
    EXPECT_EQ(extra_hero_podium(0, &bank), 0) << "made without a podium model";
    EXPECT_EQ(bank, -1);
    Made[1].kinds[10].model = model;
    testing::internal::CaptureStdout();
    // The answer is the preferred hero, 3, not the base hero 2 being played, and the bank is
    // written only along with such an answer.
    EXPECT_EQ(extra_hero_podium(0, &bank), 3);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "extra heroes: player 1 is pirate, in hero 2's place: on the podium\n");
    EXPECT_EQ(bank, 272 + 11 + 10);
    EXPECT_EQ(extra_hero_podium(1, &bank), 0) << "a player without an extra hero";
    EXPECT_EQ(extra_hero_podium(4, &bank), 0);
    Made[1].kinds[10].model = nullptr;
}

// An extra hero's podium model, lent to the archive as the registry lends it, is asked for when
// the podium starts: through the asset list that names its bank, and for the later heroes'
// podium banks, which none of the 646 lists names (they name entries 1 to 646), as the whole bank;
// without it such a hero would stand on the podium unloaded, not drawn.
TEST(ExtraPodiumLoad, EveryHerosPodiumBankIsAskedFor)
{
    DataPath = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";
    mal_init(&MainHeap, HeapArena + MAL_MAIN_START, (uint32_t)MAL_MAIN_BYTES);
    init_file();
    dbase_init_all();
    loader_drain();
    std::vector<uint8_t> texture(64, 0), model = anim_file({{"WIN", 4}});
    // The heroes lie on both sides of the lists' last entry: hero 33's podium bank is 272 + 363 +
    // 10 = 645, still within 646, while hero 34's is 656.
    for (int32_t hero : {1, 33, 34, 50}) {
        // A hero has 11 banks of two rows, texture then model, so the podium's pair starts 20 rows
        // into the hero's 22. For hero 1 that is row 1012.
        const int32_t bank = 272 + 11 * hero + 10, row = 970 + 22 * hero + 20;
        archive_lend(row, texture.data(), (int32_t)texture.size());
        archive_lend(row + 1, model.data(), (int32_t)model.size());
        archive_lay_out();
        extra_hero_load(bank);
        const LoadNode *head = LoaderState.queue.head;
        EXPECT_NE(head, nullptr) << "hero " << hero << ": expected podium bank " << bank << " asked for, got nothing";
        // The check above doesn't end the test, so a missing node skips this comparison and the
        // clean-up below still runs.
        if (head) {
            EXPECT_EQ(head->file, HeroModelBank[bank].texture_file)
                << "hero " << hero << ": expected the read to start at row " << row << ", got row " << head->file - DatIndex;
        }
        // The queue is emptied so that the next hero's request is the one found at its head.
        while (LoaderState.queue.head)
            loader_cancel(LoaderState.queue.head);
        // The rows are given back before the two buffers go out of scope, since the lent rows
        // point into them.
        archive_lend(row, nullptr, 0);
        archive_lend(row + 1, nullptr, 0);
        archive_lay_out();
        dbase_init_all();
    }
}

} // namespace
