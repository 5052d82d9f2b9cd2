// The card layer: slots through card_save and card_init, the status word, the
// slots' sum, the check of saves from outside (each rule and their order) and
// the Adventure completion count.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "files_fixture.h"
#include "game/shell/gameinfo.h"
#include "platform/data/card.h"
#include "platform/data/saves.h"

namespace {

namespace fs = std::filesystem;

// CardSlots, CardStatus and the save folder belong to the whole program. SetUp and TearDown both
// empty the slots, so that no test sees the games of another.
class Card : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.make("/tmp/zp-card-"));
        dir = temp.path();
        saves_in_memory(0);
        saves_set_folder(dir.c_str());
        std::memset(CardSlots, 0, sizeof CardSlots);
    }
    void TearDown() override
    {
        saves_set_folder(nullptr);
        std::memset(CardSlots, 0, sizeof CardSlots);
        temp.remove();
    }
    // A full slot with bytes of its own.
    static void fill(int n)
    {
        // Each slot gets another pattern: byte 0 is 1, 42, 83 and 124 for slots 0 to 3. None is
        // zero, so a filled slot never counts as empty. The bytes are not a save that card_check
        // would pass (byte 40 isn't 0), so the tests using them show that card_save and card_init
        // don't ask for one.
        uint8_t *p = (uint8_t *)&CardSlots[n];
        for (size_t i = 0; i < sizeof(SaveSlot); i++)
            p[i] = (uint8_t)(i * 13 + n * 41 + 1);
    }
    TempFolder temp;
    std::string dir;
};

// --- Slots, status and sum ------------------------------------------------------------------------

TEST_F(Card, SlotsRoundTrip)
{
    for (int n = 0; n < 4; n++)
        fill(n);
    SaveSlot saved[4];
    std::memcpy(saved, CardSlots, sizeof saved);
    uint32_t sum = card_save();
    EXPECT_EQ(CardStatus, 18u);
    EXPECT_EQ(sum, CardSaveSum);
    EXPECT_EQ(listing(dir), "slot1.sav slot2.sav slot3.sav slot4.sav");

    // Slots and status are wiped so that what is found after card_init can only have come from the
    // files and from card_init itself.
    std::memset(CardSlots, 0, sizeof CardSlots);
    CardStatus = 0;
    EXPECT_EQ(card_init(), sum) << "the same slots give the same sum";
    EXPECT_EQ(CardStatus, 18u);
    for (int n = 0; n < 4; n++)
        EXPECT_EQ(std::memcmp(&CardSlots[n], &saved[n], sizeof(SaveSlot)), 0) << "slot " << n + 1;
}

TEST_F(Card, EmptySlotsAreNotWritten)
{
    // Slot 1 is empty in memory but has a file. Saving must not take that as a wish to delete or
    // overwrite it.
    spit(dir + "/slot1.sav", "an older save");
    fill(1);
    fill(3);
    card_save();
    EXPECT_EQ(CardStatus, 18u);
    EXPECT_EQ(listing(dir), "slot1.sav slot2.sav slot4.sav");
    EXPECT_EQ(slurp(dir + "/slot1.sav"), "an older save") << "an empty slot's file stays as it is";
}

TEST_F(Card, FailedWriteSetsStatusUntilReset)
{
    fill(0);
    fill(1);
    // A slot is written under its name with .new added. A folder of that name stops this for slot
    // 2 alone.
    fs::create_directories(dir + "/slot2.sav.new"); // slot 2 can't be written
    card_save();
    // 274 is 18 + 256: a failed write adds one bit to the usual status.
    EXPECT_EQ(CardStatus, 274u);
    EXPECT_EQ(slurp(dir + "/slot1.sav").size(), 420u) << "the other slot is written all the same";
    // The reset clears the failure without writing anything. The folder is still in the way, so
    // the next save fails again.
    card_reset();
    EXPECT_EQ(CardStatus, 18u);
    card_save();
    EXPECT_EQ(CardStatus, 274u);
    fs::remove(dir + "/slot2.sav.new");
    card_save();
    EXPECT_EQ(CardStatus, 18u) << "the next good save clears it";
    // Slot 2 is there under its final name, and no .new file is left.
    EXPECT_EQ(listing(dir), "slot1.sav slot2.sav");
}

// Worked by hand: 0xFFFFFFFF + 2 + 0x10 wraps to 0x11.
TEST_F(Card, SumWrapsOverTheFourSlots)
{
    uint8_t *p = (uint8_t *)CardSlots;
    std::memset(p, 0xFF, 4);     // word 0 of slot 1
    p[4] = 2;                    // word 1
    // The four slots are 1616 bytes, so this is byte 1612, the low byte of the last word. The head
    // of slot 4 stays zero, which makes it an empty slot, yet the expected sum counts its 0x10:
    // the sum takes in all four slots, empty or not.
    p[4 * 404 - 4] = 0x10;       // the last word of slot 4
    card_save();
    EXPECT_EQ(CardSaveSum, 0x11u);
    p[5] = 1; // word 1 becomes 0x102
    // 0xFFFFFFFF + 0x102 + 0x10 wraps to 0x111. Byte 5 counts 256 times its value, so the sum is
    // of little-endian words and not of bytes.
    EXPECT_EQ(card_save(), 0x111u);
}

TEST_F(Card, ClearSlotEmptiesItsHeadOnly)
{
    fill(2);
    SaveSlot before = CardSlots[2];
    card_clear_slot(2);
    const uint8_t *p = (const uint8_t *)&CardSlots[2];
    // Only the first 8 bytes are zeroed; the other 396 keep the old game's data. Code that looks
    // for an empty slot must therefore go by the head and not expect a record of zeros.
    EXPECT_TRUE(std::all_of(p, p + 8, [](uint8_t b) { return b == 0; }));
    EXPECT_EQ(std::memcmp(p + 8, (const uint8_t *)&before + 8, 396), 0);
    // Slot numbers run from 0 to 3; numbers on either side must do no harm.
    card_clear_slot(4);
    card_clear_slot(-1);
    card_save();
    EXPECT_EQ(listing(dir), "") << "a cleared slot is empty";
}

// --- card_check --------------------------------------------------------------------------------------

// A save the game could have made: a new game standing in the first warp room.
SaveSlot valid_save()
{
    SaveSlot s;
    std::memset(&s, 0, sizeof s);
    InitGameOptions();
    InitGameState(&s.Game);
    // Levels 33 to 39 count as places to save from; 32 and 40 are refused in the table below.
    s.Game.LevelNumber = 33;
    // The record has its own copy of the choices ahead of the game's. Left at zero, it would make
    // card_check call the save empty.
    std::memcpy(s.HeroChoice, s.Game.HeroChoice, 4);
    std::memcpy(s.CpuPlayers, s.Game.CpuPlayers, 4);
    return s;
}

// One change to a valid record. A list of them ends at the first entry of width 0, which is what
// the places not written out in a case hold.
struct Edit {
    int at;    // offset into the SaveSlot; -1 ends the list
    int width; // 1, 2 or 4 bytes, little-endian
    uint32_t value;
};

struct CheckCase {
    const char *name;
    Edit edits[5];
    const char *reason; // null: the save passes
};

void apply(uint8_t *p, const Edit *edits)
{
    // Writes the low byte first: {60, 2, 0xFFDF} puts 0xDF at 60 and 0xFF at 61, which reads as
    // -33 in 16 bits. Five entries at most are read, the size of the array in CheckCase.
    for (const Edit *e = edits; e < edits + 5 && e->width; e++)
        for (int i = 0; i < e->width; i++)
            p[e->at + i] = (uint8_t)(e->value >> (8 * i));
}

// Team play needs both: two players without the flag at 116, or the flag with one player, fails as
// "its teams". With both set the check gets as far as the teammates, which a new game has at 255.
const Edit TeamPlay[2] = {{46, 1, 2}, {116, 4, 1}};

// Each row changes a fresh valid save, so only its own edits can cause the reason. Limits are
// tried on both sides, as with winner 15 and 16. Rows that break two rules fix their order, since
// the first broken rule is the one named: a bad standing of player 1 is reported before a bad hero
// of player 2, so one player is finished before the next. A level's skill byte is at 179 plus the
// level; gateway n needs item n + 1 in its room. A new rule in card_check needs rows here for its
// limits and its place.
const CheckCase CheckCases[] = {
    {"a new game in warp room 1", {}, nullptr},
    {"no hero choices", {{0, 4, 0}}, "it's marked empty"},
    {"name without its end", {{40, 1, 'A'}}, "its name doesn't end"},
    {"another language", {{52, 4, 1}}, "its language"},
    {"level 40, the titles", {{60, 2, 40}}, "its game mode isn't a warp room"},
    {"level 32", {{60, 2, 32}}, "its game mode isn't a warp room"},
    {"level -33", {{60, 2, 0xFFDF}}, "its game mode isn't a warp room"},
    {"level 39, a demo hub", {{60, 2, 39}}, nullptr},
    {"30 frames a second", {{41, 1, 30}}, "its frame rate"},
    {"50 frames a second", {{41, 1, 50}}, nullptr},
    {"no players", {{46, 1, 0}}, "how many players"},
    {"three players", {{46, 1, 3}}, "how many players"},
    {"cup 7", {{48, 1, 7}}, "its cup"},
    {"cup arena 4", {{49, 1, 4}}, "its cup"},
    {"cup 6 arena 3", {{48, 1, 6}, {49, 1, 3}}, nullptr},
    {"battle arena row 7", {{62, 1, 7}}, "its battle arena"},
    {"battle arena column 4", {{63, 1, 4}}, "its battle arena"},
    {"skill 3", {{64, 2, 3}}, "its difficulty"},
    {"skill -1 read unsigned", {{64, 2, 0xFFFF}}, "its difficulty"},
    {"cup leader 4", {{74, 2, 4}}, "its cup's leader"},
    {"cup leader -2", {{74, 2, 0xFFFE}}, "its cup's leader"},
    {"cup leader -1", {{74, 2, 0xFFFF}}, nullptr},
    {"team A led by 4", {{80, 2, 4}}, "its teams"},
    {"team B led by -1", {{82, 2, 0xFFFF}}, "its teams"},
    {"two players without team play", {{46, 1, 2}}, "its teams"},
    {"team play with one player", {{116, 4, 1}}, "its teams"},
    {"winner 16", {{104, 1, 16}}, "its winner"},
    {"winner 15", {{104, 1, 15}}, nullptr},
    {"warp room 10", {{106, 1, 10}}, "its warp room"},
    {"return without a gateway", {{108, 4, 1}}, "where its hero comes back to"},
    {"return to gateway 0", {{108, 4, 1}, {107, 1, 0}}, nullptr},
    {"Adventure stage 3", {{232, 4, 3}}, "how far its Adventure is"},
    {"music volume 101", {{216, 4, 101}}, "its volumes"},
    {"effects volume -1", {{220, 4, 0xFFFFFFFF}}, "its volumes"},
    {"volumes 100", {{216, 4, 100}, {220, 4, 100}}, nullptr},
    {"name byte 127", {{35, 1, 127}}, "its name"},
    {"name byte 31", {{32, 1, 31}}, "its name"},
    {"name byte 200", {{39, 1, 200}}, "its name"},
    {"name with 0 and ~", {{32, 1, '~'}, {39, 1, 0}}, nullptr},
    {"hero 0", {{86, 1, 0}}, "its heroes"},
    {"hero 9", {{84, 1, 9}}, "its heroes"},
    {"hero in play 10", {{91, 1, 10}}, "its heroes in play"},
    {"hero in play 9", {{91, 1, 9}}, nullptr},
    {"teammate 4", {{93, 1, 4}}, "its teammates"},
    {"teammate in play 4", {{99, 1, 4}}, "its teammates"},
    {"team play with teammate 255", {TeamPlay[0], TeamPlay[1]}, "its teammates"},
    {"team play with teammates", {TeamPlay[0], TeamPlay[1], {92, 4, 0x02030001}}, nullptr},
    {"standing 4", {{178, 1, 4}}, "its players' standings"},
    {"player 1's standing before player 2's hero", {{175, 1, 4}, {85, 1, 0}}, "its players' standings"},
    {"player 1's hero in play before player 2's hero", {{88, 1, 0}, {85, 1, 0}}, "its heroes in play"},
    {"skill 4 on level 0", {{179, 1, 4}}, "a game's skill"},
    {"skill 4 on level 32", {{179 + 32, 1, 4}}, "a game's skill"},
    {"skill 32 on boss level 4", {{179 + 4, 1, 32}}, "a game's skill"},
    {"skill 31 on the boss levels",
     {{179 + 4, 1, 31}, {179 + 9, 1, 31}, {179 + 22, 1, 31}, {179 + 31, 1, 31}},
     nullptr},
    {"room 1 gateway 4 (item 5)", {{107, 1, 4}}, nullptr},
    {"room 1 gateway 5 (no item 6)", {{107, 1, 5}}, "where its hero stands"},
    {"room 1 gateway 10 (item 11)", {{107, 1, 10}}, nullptr},
    {"room 1 gateway 11 (item 12)", {{107, 1, 11}}, nullptr},
    {"gateway 12", {{107, 1, 12}}, "where its hero stands"},
    {"room 2 gateway 5 (item 6)", {{60, 2, 34}, {107, 1, 5}}, nullptr},
    {"room 5 gateway 6 (no item 7)", {{60, 2, 37}, {107, 1, 6}}, "where its hero stands"},
    {"room 4 gateway 7 (item 8)", {{60, 2, 36}, {107, 1, 7}}, nullptr},
    {"demo hub gateway 2 (item 3)", {{60, 2, 38}, {107, 1, 2}}, nullptr},
    {"demo hub gateway 3 (no item 4)", {{60, 2, 38}, {107, 1, 3}}, "where its hero stands"},
    // The first failing rule gives the reason.
    {"name end before language", {{40, 1, 1}, {52, 4, 1}}, "its name doesn't end"},
    {"level before name", {{60, 2, 40}, {35, 1, 127}}, "its game mode isn't a warp room"},
    {"teams before heroes", {{46, 1, 2}, {84, 1, 0}}, "its teams"},
    {"heroes before skill", {{84, 1, 0}, {179, 1, 9}}, "its heroes"},
};

TEST(CardCheck, EachRuleInItsOrder)
{
    const SaveSlot base = valid_save();
    for (const CheckCase &c : CheckCases) {
        uint8_t record[405];
        std::memcpy(record + 1, &base, 404); // at an odd address, as a record read from a file may be
        apply(record + 1, c.edits);
        char text[64];
        // Filled with a visible byte so that the empty text of a passing save must have been
        // written by card_check, its end included.
        std::memset(text, '#', sizeof text);
        int ok = card_check(record + 1, 404, text, sizeof text);
        EXPECT_EQ(ok, c.reason ? 0 : 1) << c.name << ": said \"" << text << "\"";
        EXPECT_STREQ(text, c.reason ? c.reason : "") << c.name;
    }
}

TEST(CardCheck, SizeAndTextRoom)
{
    const SaveSlot base = valid_save();
    char text[16];
    EXPECT_EQ(card_check(nullptr, 0, text, sizeof text), 1) << "size 0 passes without a record";
    // Only 404 bytes are a record. One byte less or more is refused before any field is judged.
    for (size_t size : {1u, 403u, 405u}) {
        EXPECT_EQ(card_check(&base, size, text, sizeof text), 0) << "size " << size;
        EXPECT_STREQ(text, "its size") << "size " << size;
    }

    struct Room {
        size_t size;
        const char *text;
    } rooms[] = {{4, "its"}, {1, ""}, {8, "its siz"}, {9, "its size"}};
    // The room counts the ending zero: "its size" is 8 letters and needs 9, so a room of 8 gives
    // "its siz". The byte right after the room must still be '#'.
    for (const Room &r : rooms) {
        std::memset(text, '#', sizeof text);
        EXPECT_EQ(card_check(&base, 403, text, r.size), 0);
        EXPECT_STREQ(text, r.text) << "room " << r.size;
        EXPECT_EQ(text[r.size], '#') << "room " << r.size << ": written past the room";
    }
    // A caller that wants only the yes or no can pass no buffer.
    EXPECT_EQ(card_check(&base, 403, nullptr, 0), 0) << "no room for the text at all";
}

// --- count_completion --------------------------------------------------------------------------------------

TEST(CardCompletion, CountsAndBcd)
{
    struct Case {
        const char *name;
        int trophies, relic, gems, crystals, bosses; // the value on the first n levels (relic: value on all)
        int levels;
        int count;
        uint32_t bcd;
    } cases[] = {
        {"nothing won", 0, 0, 0, 0, 0, 33, 0, 0x0000},
        {"everything, platinum relics and bosses", 1, 2, 1, 1, 1, 33, 462, 0x0462},
        {"gold relics on every level", 0, 1, 0, 0, 0, 33, 33, 0x0033},
        {"trophies and bosses", 1, 0, 0, 0, 1, 33, 297, 0x0297},
        {"one platinum relic", 0, 2, 0, 0, 0, 1, 3, 0x0003},
        {"one beaten boss", 0, 0, 0, 0, 1, 1, 8, 0x0008},
        {"award bytes above 1 count once", 5, 0, 7, 9, 0, 4, 12, 0x0012},
    };
    for (const Case &c : cases) {
        // A trophy, gem or crystal counts 1, a gold relic 1, a platinum relic 3 and a beaten boss
        // 8. Everything on 33 levels is 33 * (1 + 3 + 1 + 1 + 8) = 462. Award bytes count as won
        // or not: 5, 7 and 9 on 4 levels give 4 * 3 = 12.
        GameInfo game;
        std::memset(&game, 0, sizeof game);
        for (int l = 0; l < c.levels; l++) {
            game.Trophies[l] = (uint8_t)c.trophies;
            game.Relics[l] = (uint8_t)c.relic;
            game.Gems[l] = (uint8_t)c.gems;
            game.Crystals[l] = (uint8_t)c.crystals;
            game.BossesBeaten[l] = (uint8_t)c.bosses;
        }
        // A leftover value, so that the case with nothing won shows that 0 is really stored. The
        // number holds the count's decimal digits, one in each 4 bits: 462 becomes 0x0462, not
        // 0x01CE.
        CompletionBcd = 0xDEAD;
        EXPECT_EQ(count_completion(&game), c.count) << c.name;
        EXPECT_EQ(CompletionBcd, c.bcd) << c.name;
    }
}

} // namespace
