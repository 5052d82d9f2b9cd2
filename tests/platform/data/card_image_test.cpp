// Memory-card images: cards and single saves written by the tests from the card's layout,
// imported into slot files (with the old files kept in before-import); every refusal, which
// writes nothing; exports onto new and existing cards, read back by the import; the waiting
// dialog answers; damaged cards from a table of cases.
#include <SDL3/SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "card_image_fixture.h"
#include "files_fixture.h"
#include "platform/data/card.h"
#include "pc/card_image_dialogs.h"
#include "platform/data/card_image.h"
#include "platform/data/saves.h"

namespace {

using namespace cardfix;

// card_import and card_export answer null for success and a message for a refusal. A std::string
// can't be built from null, so null gets a text of its own; the comparison is then by content, not
// by address, and a failed test prints the message.
std::string as_text(const char *s)
{
    return s ? s : "(null: success)";
}

// Each test has its own temporary folder, with the slot files in saves and the card files beside
// it, so a listing of either shows a stray file. The saves first and second differ in their hero
// (1 and 3) and in a trophy, so swapped slots can't pass for the right ones.
class CardImage : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.make("/tmp/zp-cardimage-"));
        saves = root.path() + "/saves";
        saves_set_folder(saves.c_str());
        first = valid_save(1);
        second = valid_save(3);
        second.Game.Trophies[0] = 1; // a completion count of 1
    }
    // The save folder is a setting of the whole program, so it must not go on naming this test's
    // folder once the test is over.
    void TearDown() override { saves_set_folder(nullptr); }
    std::string file(const std::string &name) const { return root.path() + "/" + name; }
    SaveSlot slot_file(int n) const
    {
        SaveSlot s;
        // The result of saves_read isn't looked at. If the read leaves the buffer alone, the 0xEE
        // bytes make the comparison with the expected save fail.
        std::memset(&s, 0xEE, sizeof s);
        saves_read(n, &s, sizeof s);
        return s;
    }
    TempFolder root;
    std::string saves;
    SaveSlot first, second;
};

// Compares whole records, bytes between fields included. That works because valid_save zeroes the
// record before it sets fields.
bool same(const SaveSlot &a, const SaveSlot &b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST_F(CardImage, ACardsSavesBecomeSlotFilesAndTheOldOnesAreKept)
{
    struct Case {
        const char *name;
        bool european, single;
        // The directory frame, and so the block, that holds the save. A single save has no
        // directory; its 0 isn't used.
        int frame;
        const char *message;
    } cases[] = {
        {"a USA card", false, false, 3, "IMPORTED 2 SAVES FROM THE USA GAME"},
        {"a European card, save in frame 5", true, false, 5, "IMPORTED 2 SAVES FROM THE EUROPEAN GAME"},
        {"a USA single save", false, true, 0, "IMPORTED 2 SAVES FROM THE USA GAME"},
        {"a European single save", true, true, 0, "IMPORTED 2 SAVES FROM THE EUROPEAN GAME"},
    };
    for (const Case &c : cases) {
        // The listings below must match exactly, so files left by the case before have to go
        // first.
        std::filesystem::remove_all(saves);
        saves_set_folder(saves.c_str());
        // Hero 7 is in neither imported save, so the kept old file can't be mistaken for a new
        // one.
        const SaveSlot old = valid_save(7);
        ASSERT_EQ(saves_write(0, &old, sizeof old), 1);
        const Bytes old_file = slurp_bytes(saves + "/slot1.sav");
        // Slots 1 and 3 hold games and slots 2 and 4 are null, hence "2 SAVES" in the messages and
        // no slot2.sav or slot4.sav in the listing.
        const SaveSlot *slots[4] = {&first, nullptr, &second, nullptr};
        std::string path = file(c.single ? "save.mcs" : "card.srm");
        if (c.single) {
            spit_bytes(path, save_block(c.european, slots));
        } else {
            Card card;
            // The import must find the save by its directory frame and not take the first block in
            // use. With the save in frame 3 its block starts at 3 * 8192 = 24576, while block 1
            // holds only bytes of 1.
            card.put(1, "BASLUS-00000OTHER", Bytes(8192, 1)); // another game's save first
            card.put_save(c.frame, c.european, slots);
            spit_bytes(path, card.bytes);
        }
        char message[96] = "x";
        EXPECT_EQ(as_text(card_import(path.c_str(), message, sizeof message)), as_text(nullptr)) << c.name;
        EXPECT_STREQ(message, c.message) << c.name;
        // For the European cases this also shows that the import undoes what save_block did: the 8
        // bytes put in at 232 are gone, and bytes 41 and 52 are again those of the original save,
        // not 50 and 2.
        EXPECT_TRUE(same(slot_file(0), first)) << c.name << ": slot 1 isn't the card's";
        EXPECT_TRUE(same(slot_file(2), second)) << c.name << ": slot 3 isn't the card's";
        EXPECT_EQ(listing(saves), "before-import slot1.sav slot3.sav") << c.name << ": empty slots write nothing";
        EXPECT_EQ(listing(saves + "/before-import"), "slot1.sav") << c.name;
        // Compared as a whole file and not as a record: the old save is to be kept byte for byte.
        EXPECT_TRUE(slurp_bytes(saves + "/before-import/slot1.sav") == old_file) << c.name;
        char reason[64];
        // An imported save has to meet the same rules as any save from outside, so the slot read
        // back is put through card_check.
        SaveSlot back = slot_file(2);
        EXPECT_EQ(card_check(&back, sizeof back, reason, sizeof reason), 1) << c.name << ": " << reason;
    }
}

TEST_F(CardImage, AFileThatIsNoGoodSaveChangesNothing)
{
    // The old save is in slot 2, which the cards with two games would also fill. An import that
    // wrote before it had finished checking would change this file.
    const SaveSlot old = valid_save(7);
    ASSERT_EQ(saves_write(1, &old, sizeof old), 1);
    const Bytes old_file = slurp_bytes(saves + "/slot2.sav");
    const SaveSlot *two[4] = {&first, &second, nullptr, nullptr};
    const SaveSlot *none[4] = {nullptr, nullptr, nullptr, nullptr};
    SaveSlot titles = valid_save(2);
    titles.Game.LevelNumber = 40;
    // Slot 1 is good and slot 2 is not. The whole card must be refused, so slot1.sav must not
    // appear though its record passes.
    const SaveSlot *bad[4] = {&first, &titles, nullptr, nullptr};

    Card good;
    good.put_save(2, false, two);
    Card unchecked = good;
    // One bit of the frame's check byte is turned, so it no longer matches the xor of the other
    // 127 bytes. The save's block is untouched, which shows that a frame with a wrong check byte
    // is passed over.
    unchecked.frame(2)[127] ^= 1;
    Card other;
    other.put(1, "BASLUS-00000OTHER", Bytes(8192, 1));
    Card wrong_level;
    wrong_level.put_save(1, false, bad);
    Card empty;
    // The name, marker and sum are right and only the four records are empty, so this gets a
    // message of its own and not the one for a card without the save.
    empty.put_save(1, true, none);
    Bytes no_mc = good.bytes;
    // The size is still 131072, so the answer is that the card has no save; the answer that it
    // isn't a card goes to the wrong sizes, such as 131073, and to 8 KiB without SC.
    no_mc[0] = 'X';
    struct Case {
        const char *name;
        Bytes bytes; // empty: no file
        const char *error, *detail;
    } cases[] = {
        {"no file", {}, "THE FILE CAN'T BE READ", ""},
        {"a short file", Bytes(1000, 'M'), "THAT ISN'T A PS1 MEMORY CARD", ""},
        {"8 KiB without SC", Bytes(8192, 0), "THAT ISN'T A PS1 MEMORY CARD", ""},
        {"a card a byte longer", [&] { Bytes b = good.bytes; b.push_back(0); return b; }(),
         "THAT ISN'T A PS1 MEMORY CARD", ""},
        {"128 KiB without MC", no_mc, "NO ZIBBO PLOM SAVE ON THIS CARD", ""},
        {"another game's save only", other.bytes, "NO ZIBBO PLOM SAVE ON THIS CARD", ""},
        {"the save's frame damaged", unchecked.bytes, "NO ZIBBO PLOM SAVE ON THIS CARD", ""},
        {"a save in the titles", wrong_level.bytes, "A SAVE ON IT ISN'T ONE THE GAME COULD MAKE",
         "slot 2: its game mode isn't a warp room"},
        {"no games", empty.bytes, "ITS ZIBBO PLOM SAVE HAS NO GAMES IN IT", ""},
    };
    for (const Case &c : cases) {
        const std::string path = file("card.mcr");
        // The cases share one path. Without the removal, a case with no bytes would find the card
        // of an earlier one.
        std::remove(path.c_str());
        if (!c.bytes.empty())
            spit_bytes(path, c.bytes);
        char message[96] = "x";
        EXPECT_EQ(as_text(card_import(path.c_str(), message, sizeof message)), as_text(c.error)) << c.name;
        EXPECT_STREQ(message, c.detail) << c.name;
        // The exact listing also proves that no before-import folder was made for a refused file.
        EXPECT_EQ(listing(saves), "slot2.sav") << c.name;
        EXPECT_TRUE(slurp_bytes(saves + "/slot2.sav") == old_file) << c.name;
    }
    // A pipe under a card's name: refused at once, not waited on for a writer.
    ASSERT_EQ(mkfifo(file("pipe.mcr").c_str(), 0644), 0);
    char message[96];
    EXPECT_EQ(as_text(card_import(file("pipe.mcr").c_str(), message, sizeof message)),
              as_text("THE FILE CAN'T BE READ"));
    EXPECT_EQ(listing(saves), "slot2.sav");
    // card.mcr still holds the last case's card, the one without games. The answer is about the
    // folder and not about the games, so a missing folder is reported ahead of the card's
    // contents.
    saves_set_folder(nullptr);
    EXPECT_EQ(as_text(card_import(file("card.mcr").c_str(), message, sizeof message)),
              as_text("THERE'S NOWHERE TO KEEP SAVES"));
}

TEST_F(CardImage, AnExportedCardIsFormattedAndImportsTheSameSaves)
{
    // card_export takes its saves from the global CardSlots, which other tests fill too, so it's
    // emptied before the two slots are set.
    std::memset(CardSlots, 0, sizeof CardSlots);
    CardSlots[0] = first;
    CardSlots[3] = second;
    for (int european = 0; european < 2; european++) {
        const std::string path = file(european ? "eu.srm" : "usa.srm");
        char message[96];
        EXPECT_EQ(as_text(card_export(path.c_str(), european, message, sizeof message)), as_text(nullptr));
        EXPECT_STREQ(message, european ? "EXPORTED 2 SAVES FOR THE EUROPEAN GAME" : "EXPORTED 2 SAVES FOR THE USA GAME");
        const Bytes card = slurp_bytes(path);
        ASSERT_EQ(card.size(), 131072u);
        EXPECT_EQ(listing(root.path()).find(".new"), std::string::npos);
        // 36 frames are the header, the 15 directory frames and the 20 frames of the card's bad
        // sector list; each ends in the xor of its first 127 bytes.
        for (int k = 0; k < 36; k++)
            EXPECT_EQ(card[128 * k + 127], xor127(card.data() + 128 * k)) << "frame " << k << "'s check byte";
        EXPECT_EQ(std::memcmp(card.data() + 63 * 128, card.data(), 128), 0) << "frame 63 is frame 0";
        EXPECT_EQ(card[128], 0x51);
        // Frame 1 starts at 128 and its name 10 bytes on, at 138. The string comparison also needs
        // the zero byte after the name.
        EXPECT_STREQ((const char *)card.data() + 138, european ? "BEQTRE-37915" : "BAQTRV-61823");
        EXPECT_EQ(card[256], 0xA0) << "frame 2 stays free";
        const uint8_t *block = card.data() + 8192;
        EXPECT_EQ(block[2], european ? 0x11 : 0x12);
        // "ZIBBO PLOM %000 %000 %000 %001": Z, %, then slot 4's count 001, then a space.
        const uint8_t z[2] = {0x82, 0x79}, percent[2] = {0x81, 0x93}, one[2] = {0x82, 0x50}, space[2] = {0x81, 0x40};
        // The title starts at byte 4 with two bytes a character. Character 26 is the fourth
        // percent sign, at 4 + 52 = 56, and character 29 the last digit, at 62; that 1 comes from
        // the trophy set in second.
        EXPECT_EQ(std::memcmp(block + 4, z, 2), 0);
        EXPECT_EQ(std::memcmp(block + 4 + 2 * 26, percent, 2), 0);
        EXPECT_EQ(std::memcmp(block + 4 + 2 * 29, one, 2), 0);
        EXPECT_EQ(std::memcmp(block + 4 + 2 * 30, space, 2), 0);
        if (european) {
            EXPECT_EQ(block[512 + 41], 50) << "the European game's frame rate";
        }

        // With no old slot files there is nothing to keep, so the listing after the import has no
        // before-import folder.
        std::filesystem::remove_all(saves);
        saves_set_folder(saves.c_str());
        EXPECT_EQ(as_text(card_import(path.c_str(), message, sizeof message)), as_text(nullptr));
        EXPECT_TRUE(same(slot_file(0), first) && same(slot_file(3), second)) << "european " << european;
        EXPECT_EQ(listing(saves), "slot1.sav slot4.sav");

        // Again onto the same card: frame 1 is used again.
        EXPECT_EQ(as_text(card_export(path.c_str(), european, message, sizeof message)), as_text(nullptr));
        EXPECT_STREQ(message, european ? "EXPORTED 2 SAVES FOR THE EUROPEAN GAME, ONTO THAT CARD"
                                       : "EXPORTED 2 SAVES FOR THE USA GAME, ONTO THAT CARD");
        // Frame 2 is still free after the second export, so the game's earlier save was replaced
        // and not joined by another.
        EXPECT_EQ(slurp_bytes(path)[256], 0xA0);
    }
}

TEST_F(CardImage, AnExportThatCantBeDoneLeavesTheFileAsItWas)
{
    std::memset(CardSlots, 0, sizeof CardSlots);
    char message[96];
    EXPECT_EQ(as_text(card_export(file("none.srm").c_str(), 0, message, sizeof message)),
              as_text("THERE ARE NO SAVES TO EXPORT"));
    EXPECT_EQ(listing(root.path()), "saves");
    CardSlots[1] = first;
    Card full;
    // All 15 blocks belong to another game, so there is neither a free block nor an earlier save
    // to replace.
    for (int k = 1; k < 16; k++)
        full.put(k, "BASLUS-00000OTHER", Bytes(8192, (uint8_t)k));
    spit_bytes(file("full.srm"), full.bytes);
    EXPECT_EQ(as_text(card_export(file("full.srm").c_str(), 1, message, sizeof message)),
              as_text("THE CARD IS FULL: IT NEEDS ONE FREE BLOCK"));
    EXPECT_TRUE(slurp_bytes(file("full.srm")) == full.bytes);
    spit(file("notes.txt"), "not a card");
    EXPECT_EQ(as_text(card_export(file("notes.txt").c_str(), 0, message, sizeof message)),
              as_text("THAT FILE ISN'T A PS1 MEMORY CARD"));
    EXPECT_EQ(slurp(file("notes.txt")), "not a card");
    EXPECT_EQ(as_text(card_export(file("no-folder/x.srm").c_str(), 0, message, sizeof message)),
              as_text("THE CARD CAN'T BE WRITTEN"));
    // Neither the refused exports nor the failed one left a card or a temporary file behind.
    EXPECT_EQ(listing(root.path()), "full.srm notes.txt saves");
    // A link planted at the temporary name is not written through.
    spit(file("victim"), "kept");
    ASSERT_EQ(symlink(file("victim").c_str(), file("linked.srm.new").c_str()), 0);
    EXPECT_EQ(as_text(card_export(file("linked.srm").c_str(), 0, message, sizeof message)),
              as_text("THE CARD CAN'T BE WRITTEN"));
    EXPECT_EQ(slurp(file("victim")), "kept");
    // The link itself stays in place too, and no linked.srm was made.
    EXPECT_EQ(listing(root.path()), "full.srm linked.srm.new notes.txt saves victim");
}

TEST_F(CardImage, AWaitingAnswerIsUsedOnceWhenPolled)
{
    char text[96] = "x";
    // With no answer waiting a poll gives 0 and leaves the text alone, so a page can go on showing
    // its last message. An answer gives 1 when it worked and -1 when it failed.
    EXPECT_EQ(card_import_poll(text, sizeof text), 0);
    EXPECT_EQ(card_export_poll(text, sizeof text), 0);
    EXPECT_STREQ(text, "x");
    std::memset(CardSlots, 0, sizeof CardSlots);
    CardSlots[2] = second;
    card_export_pretend(file("out.srm").c_str(), 1);
    EXPECT_EQ(card_export_ready(), 1);
    EXPECT_EQ(card_export_poll(text, sizeof text), 1);
    EXPECT_STREQ(text, "EXPORTED 1 SAVE FOR THE EUROPEAN GAME");
    EXPECT_EQ(card_export_ready(), 0);
    // Imports the card that the export above has just written, so the order of the two halves
    // matters.
    card_import_pretend(file("out.srm").c_str());
    EXPECT_EQ(card_import_poll(text, sizeof text), 1);
    EXPECT_STREQ(text, "IMPORTED 1 SAVE FROM THE EUROPEAN GAME");
    EXPECT_EQ(card_import_poll(text, sizeof text), 0);
    card_import_pretend(file("missing.srm").c_str());
    EXPECT_EQ(card_import_poll(text, sizeof text), -1);
    EXPECT_STREQ(text, "THE FILE CAN'T BE READ");
}

// A dialog that can't open (no dialog program on the system) answers with no list at all: the
// page gets its failed message, the log the system's reason. A cancelled dialog (an empty list)
// leaves nothing waiting.
TEST_F(CardImage, ADialogThatCantOpenIsAFailedAnswer)
{
    // SDL hands a dialog's callback a null list when it failed, and a list holding only null when
    // the user cancelled.
    const char *none[] = {nullptr};
    struct Case {
        const char *what;
        bool export_dialog;
        const char *const *files;
        int result;
        const char *log;
    } cases[] = {
        {"import, no dialog", false, nullptr, -1, "card import: the file dialog didn't open: No dialog here\n"},
        {"import, cancelled", false, none, 0, ""},
        {"export, no dialog", true, nullptr, -1, "card export: the file dialog didn't open: No dialog here\n"},
        {"export, cancelled", true, none, 0, ""},
    };
    for (const Case &c : cases) {
        // Set for the cancelled cases as well: their log must stay empty, so it's the missing list
        // and not a waiting SDL error that makes a failure.
        SDL_SetError("No dialog here");
        if (c.export_dialog)
            card_export_dialog_answer(c.files, 0);
        else
            card_import_dialog_answer(c.files);
        char text[96] = "";
        // The capture starts only after the answer is given, so the log line has to come from the
        // poll.
        testing::internal::CaptureStdout();
        const int got = c.export_dialog ? card_export_poll(text, sizeof text) : card_import_poll(text, sizeof text);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.log) << c.what;
        EXPECT_EQ(got, c.result) << c.what;
        EXPECT_STREQ(text, c.result < 0 ? "THE FILE DIALOG DIDN'T OPEN: SEE THE LOG" : "") << c.what;
        EXPECT_EQ(c.export_dialog ? card_export_poll(text, sizeof text) : card_import_poll(text, sizeof text), 0)
            << c.what << ": expected the answer used once";
    }
}

// Damaged cards: bytes of the directory and of the save's block changed at random. Each
// import ends with its result; a refused one writes nothing.
TEST_F(CardImage, DamagedCardsNeverWriteAHalfImport)
{
    const SaveSlot *slots[4] = {&first, &second, &first, &second};
    Card good;
    good.put_save(4, true, slots);
    // A fixed start value gives the same 300 cases in each run, so a failing case number can be
    // run again. The shift drops the low bits, which repeat soonest in a generator of this kind.
    uint32_t x = 7;
    auto next = [&x]() {
        x = x * 1664525u + 1013904223u;
        return x >> 8;
    };
    const std::string path = file("damaged.mcd");
    int refused = 0;
    for (int n = 0; n < 300; n++) {
        Bytes b = good.bytes;
        // Odd cases damage the 16 directory frames (2048 bytes). Even ones damage the four records
        // of block 4, 4 * 412 = 1648 bytes from 512, which ends right before the marker at 2160;
        // the marker and the sum stay as they were.
        const size_t from = n % 2 ? 0 : 4 * 8192 + 512, span = n % 2 ? 16 * 128 : 1648;
        for (int c = 0; c < 1 + n % 5; c++)
            b[from + next() % span] = (uint8_t)next();
        if (n % 2) { // keep the frames' check bytes right, so that the records are read
            for (int k = 0; k < 16; k++)
                b[128 * k + 127] = xor127(b.data() + 128 * k);
        }
        spit_bytes(path, b);
        std::filesystem::remove_all(saves);
        saves_set_folder(saves.c_str());
        char message[96];
        if (card_import(path.c_str(), message, sizeof message)) {
            refused++;
            // An empty listing means neither a slot file nor a before-import folder, so no part of
            // a refused card was written.
            EXPECT_EQ(listing(saves), "") << "case " << n << ": " << message;
        }
    }
    // Keeps the test from passing emptily: if nearly all damaged cards were accepted, the check
    // above would hardly ever run.
    EXPECT_GT(refused, 50);
}

} // namespace
