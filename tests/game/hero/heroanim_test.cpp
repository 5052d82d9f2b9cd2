// The heroes' animation sequences: holds, repeats, loops and their events, the commands that
// switch the action or the sequence, and the sequence tables against the hero models' rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/hero/heroanim.h"
#include "game/load/dbase_fixture.h"
#include "game/load/navigate.h"
#include "hero_moves_fixture.h"

namespace {

using namespace herotest;

// The frames hero 0 shows over n steps of its sequence (the first one shown by the start).
std::vector<uint16_t> frames_of(const uint16_t *seq, int32_t n, std::vector<int32_t> *events = nullptr)
{
    AnimCursor &c = Cursors[0];
    c.list = seq;
    c.wait = -1;
    c.position = 0;
    c.spare_word = seq[0];
    c.forward = 0;
    std::vector<uint16_t> shown;
    for (int32_t i = 0; i < n; i++) {
        const int32_t e = ProcessHeroAnim(0);
        if (events)
            events->push_back(e);
        shown.push_back(Parts[0].frame);
    }
    return shown;
}

TEST_F(Heroes4, RepeatedFramesLoopFromTheirFirstFrame)
{
    // 0, 0x8007 3, 0x4000, 0x8000 0: three frames from 0x4000, looping, after any frame shown.
    static const uint16_t seq[] = {0, 0x8007, 3, 0x4000, 0x8000, 0};
    Cursors[0].frame = 0x4107; // a frame of an earlier sequence
    std::vector<int32_t> events;
    const std::vector<uint16_t> got = frames_of(seq, 7, &events);
    const std::vector<uint16_t> want = {0x4000, 0x4001, 0x4002, 0x4000, 0x4001, 0x4002, 0x4000};
    EXPECT_EQ(got, want);
    const std::vector<int32_t> want_events = {0, 0, 0, 2, 0, 0, 2};
    EXPECT_EQ(events, want_events) << "the loop raises event 2 when it jumps back";
}

// The commands that take the next word as their argument.
bool takes_argument(uint16_t w)
{
    return (w >= HSEQ_JUMP && w <= HSEQ_SOUND_VOICE && w != HSEQ_CHAIN) || (w >= HSEQ_HOLD && w <= HSEQ_FLAGS_OFF);
}

// Walks sequence n of a character the way ProcessHeroAnim reads it, 120 steps or until a
// command ends it, and hands each frame shown to `shown`: every step must reach a frame word
// (or a command that ends the step) within a few words, so a sequence never spins on its
// commands.
template <typename Shown> void walk_sequence(int32_t ch, int32_t n, Shown shown_frame)
{
    const uint16_t *list = HeroSeqTables[ch][n];
    ASSERT_NE(list, nullptr) << "character " << ch << " sequence " << n;
    int32_t pos = 0, forward = 0;
    uint16_t shown = 0;
    bool ended = false;
    for (int32_t step = 0; step < 120 && !ended; step++) {
        if (forward != 0 && shown != 0) {
            shown++;
            forward--;
        } else {
            int32_t words = 0;
            for (;;) {
                ASSERT_LT(++words, 32) << "character " << ch << " sequence " << n << " step " << step
                                       << " reads on without a frame";
                const uint16_t w = list[++pos];
                if (w < 0x8000) {
                    shown = w;
                    break;
                }
                if (w == HSEQ_ACTION || w == HSEQ_SEQUENCE) {
                    ended = true;
                    break;
                }
                if (w == HSEQ_CHAIN) {
                    list += pos + 1;
                    pos = 0;
                    continue;
                }
                const uint16_t arg = takes_argument(w) ? list[++pos] : 0;
                if (w == HSEQ_JUMP)
                    pos = arg;
                else if (w == HSEQ_REPEAT)
                    forward = arg > 0 ? arg - 1 : 0;
                else if (w == HSEQ_EVENT_SHOW)
                    break;
            }
        }
        if (!ended)
            shown_frame(shown);
    }
}

// Every step of every character's sequences reaches a frame word, and the frames of the hero
// model's animation rows stay within the rows and frame counts the sequences declare.
TEST(HeroSequences, EveryStepReachesAFrameOfTheModel)
{
    for (int32_t ch = 1; ch <= 8; ch++)
        for (int32_t n = 0; n < HERO_SEQ_COUNT; n++)
            walk_sequence(ch, n, [&](uint16_t shown) {
                const int32_t row = (shown >> 7) & 0x1F, frame = shown & 0x7F;
                if ((shown & 0xE000) != 0x4000)
                    return;
                ASSERT_LT(row, HERO_ANIM_ROWS) << "character " << ch << " sequence " << n << " shows " << std::hex
                                               << shown << ": a row the models lack";
                EXPECT_LT(frame, HeroAnimFrames[row]) << "character " << ch << " sequence " << n << " shows "
                                                      << std::hex << shown;
            });
}

// The same against the test data's hero models as the asset database loads them: each has
// exactly the declared rows and frame counts, and every frame a sequence shows - a frame of a
// mesh animation or a sub-model record - has a point list with the body box (0x40) and the
// attack's box (0x400) that the hit tests read.
struct HeroModels : dbfix::Dbase {};

TEST_F(HeroModels, EverySequenceFrameIsAFrameOfTheLoadedModel)
{
    for (int32_t ch = 1; ch <= 8; ch++) {
        SCOPED_TRACE("character " + std::to_string(ch));
        DbaseEntry *entry = &HeroModelBank[DefaultHeroModels[ch]];
        load(entry, nullptr);
        const int32_t count = dbfix::get32(entry->model + 64), subs = dbfix::get32(entry->model + 84);
        const MeshAnimRow *rows = dbfix::rows_of(entry);
        ASSERT_EQ(count, HERO_ANIM_ROWS) << "animation rows of the model";
        for (int32_t r = 0; r < count; r++) {
            EXPECT_EQ(rows[r].frames, HeroAnimFrames[r]) << "row " << r << ": frames";
            const uint8_t *chunk = dbase_anim_node(0, &rows[r]);
            ASSERT_NE(chunk, nullptr) << "row " << r << " not loaded";
            EXPECT_EQ(dbfix::get32(chunk), HeroAnimFrames[r]) << "row " << r << ": frames in the chunk";
        }
        for (int32_t n = 0; n < HERO_SEQ_COUNT; n++)
            walk_sequence(ch, n, [&](uint16_t shown) {
                if (shown == 0)
                    return; // shows nothing
                const int32_t kind = shown & 0xF000;
                ASSERT_TRUE(kind == 0x4000 || kind == 0x2000) << "sequence " << n << " shows " << std::hex << shown;
                if (kind == 0x4000) {
                    const int32_t row = (shown >> 7) & 0x1F, frame = shown & 0x7F;
                    ASSERT_LT(row, count) << "sequence " << n << " shows " << std::hex << shown;
                    ASSERT_LT(frame, rows[row].frames) << "sequence " << n << " shows " << std::hex << shown;
                } else {
                    const int32_t record = shown & 0xFFF;
                    ASSERT_TRUE(record >= 1 && record <= subs) << "sequence " << n << " shows " << std::hex << shown;
                }
                SubObject sub = {};
                sub.model = entry;
                sub.frame = shown;
                PointList *list = sub_point_list(&sub);
                ASSERT_NE(list, nullptr) << "sequence " << n << " shows " << std::hex << shown << ": no point list";
                uint32_t kinds = 0;
                for (int32_t b = 0; b < list->boxes; b++)
                    kinds |= point_list_box(list, b)->flags;
                EXPECT_EQ(kinds & (COLBOX_BODY | 0x400), COLBOX_BODY | 0x400)
                    << "sequence " << n << " shows " << std::hex << shown << ": boxes of kinds " << kinds;
            });
        dbase_release(entry);
    }
}

} // namespace

