// The zip reader over zips made by Info-ZIP's zip and Python's zipfile
// (make_zips.sh): what opens, what each member reads as, and the words of
// every refusal.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "files_fixture.h"
#include "platform/data/zip.h"

namespace {

// Folder of the test zips, fixed at build time by the macro. The callers add the slash, so it
// carries none at its end.
const std::string Zips = ZP_TESTZIPS_DIR;

std::string word(const char *w)
{
    return w ? w : "<none>";
}

// Gives the index zip_read takes, or -1 when no member has exactly this name. The first match
// wins.
int member_named(const ZipArchive *zip, const char *name)
{
    for (int32_t i = 0; i < zip->count; i++)
        if (std::strcmp(zip->members[i].name, name) == 0)
            return i;
    return -1;
}

// Both ends are included. The format must take one int, and each line must fit in 64 bytes with
// its terminator, as snprintf cuts what is longer.
std::string repeated(const char *format, int from, int to)
{
    std::string s;
    char line[64];
    for (int i = from; i <= to; i++) {
        std::snprintf(line, sizeof line, format, i);
        s += line;
    }
    return s;
}

TEST(Zip, ZipsThatOpenGiveTheirMembersOrTheirWords)
{
    const std::string b_txt = repeated("deflate me %d\n", 1, 300);
    std::string deflate_me;
    // 200 times 11 bytes makes 2200, the size that the limit checks in the last test count on.
    for (int i = 0; i < 200; i++)
        deflate_me += "deflate me ";
    // Each of these zips must open, even where the member can't be read: the word is the one
    // zip_read gives, not zip_open. When a word is set, bytes isn't looked at.
    struct Case {
        const char *zip, *member;
        const char *word; // null: reads as bytes
        std::string bytes;
    } cases[] = {
        {"izip-stored.zip", "plain/a.txt", nullptr, "stored bytes\n"},
        {"izip-deflated.zip", "plain/b.txt", nullptr, b_txt},
        {"izip-encrypted.zip", "plain/a.txt", "ENCRYPTED", ""},
        {"izip-bzip2.zip", "plain/b.txt", "PACKED IN A WAY IT CAN'T READ", ""},
        {"py-zip64-member.zip", "files/8D", "PACKED IN A WAY IT CAN'T READ", ""},
        {"izip-damaged.zip", "plain/b.txt", "DAMAGED", ""},
        {"py-mixed.zip", "stored.txt", nullptr, "stored bytes\n"},
        {"py-mixed.zip", "deflated.txt", nullptr, deflate_me},
        {"py-mixed.zip", "empty.bin", nullptr, ""},
        {"py-mixed.zip", "sub/back/slash.txt", nullptr, "back"},
        {"py-bzip2.zip", "b.txt", "PACKED IN A WAY IT CAN'T READ", ""},
        {"py-lzma.zip", "l.txt", "PACKED IN A WAY IT CAN'T READ", ""},
        {"py-long-comment.zip", "c.txt", nullptr, "comment"},
        {"py-fake-end.zip", "c.txt", nullptr, "comment"},
        {"py-past-end.zip", "files/8D", "BROKEN", ""},
        {"py-no-local.zip", "files/8D", "BROKEN", ""},
    };
    for (const Case &c : cases) {
        // Starts as a word of its own, so the null check after a good open proves that zip_open
        // cleared it.
        const char *error = "unset";
        ZipArchive *zip = zip_open((Zips + "/" + c.zip).c_str(), &error);
        // The lines below use zip, so a null ends the whole test here and the cases after it don't
        // run.
        ASSERT_NE(zip, nullptr) << c.zip << ": expected it to open, got " << word(error);
        EXPECT_EQ(error, nullptr) << c.zip;
        int index = member_named(zip, c.member);
        ASSERT_GE(index, 0) << c.zip << ": no member " << c.member;
        // Neither 0 nor a member's size, so a failed read has to set it to 0 itself.
        uint32_t size = 99;
        uint8_t *data = zip_read(zip, index, 1 << 20, &size, &error);
        if (c.word) {
            EXPECT_EQ(data, nullptr) << c.zip;
            EXPECT_EQ(size, 0u) << c.zip;
            EXPECT_EQ(word(error), c.word) << c.zip << " " << c.member;
        } else {
            ASSERT_NE(data, nullptr) << c.zip << " " << c.member << ": " << word(error);
            // Built with the size, so a zero byte inside the data wouldn't end the comparison
            // early. For empty.bin this means a buffer that isn't null and a size of 0.
            EXPECT_EQ(std::string((char *)data, size), c.bytes) << c.zip << " " << c.member;
            // The buffer holds one byte more than size says, and it is zero: "comment" has size 7
            // and data[7] is 0.
            EXPECT_EQ(data[size], 0) << c.zip << ": the extra byte";
        }
        // The caller owns the buffer. After a refused read it is null, which free accepts.
        std::free(data);
        zip_close(zip);
    }
}

TEST(Zip, ZipsThatDontOpenGiveTheirWords)
{
    TempFolder temp;
    ASSERT_TRUE(temp.make("/tmp/zip_test."));
    // Starts with the signature of a zip's end record but is 14 bytes long, less than the 22 such
    // a record takes. The signature alone must not be enough.
    spit(temp.path() + "/short.zip", std::string("PK\x05\x06 too short"));
    spit(temp.path() + "/empty.zip", "");
    // A plain open for reading would wait for a writer for ever, so this case also shows that
    // zip_open refuses a pipe without hanging.
    ASSERT_EQ(mkfifo((temp.path() + "/pipe.zip").c_str(), 0600), 0); // nothing ever writes to it
    struct Case {
        std::string path;
        const char *word;
    } cases[] = {
        {Zips + "/no-such.zip", "CAN'T BE OPENED"},
        {temp.path(), "CAN'T BE OPENED"}, // a folder
        {temp.path() + "/short.zip", "NOT A ZIP IT CAN READ"},
        {temp.path() + "/empty.zip", "NOT A ZIP IT CAN READ"},
        {temp.path() + "/pipe.zip", "CAN'T BE OPENED"},
        {Zips + "/izip-cut.zip", "NOT A ZIP IT CAN READ"},
        {Zips + "/izip-split.zip", "A ZIP SPLIT IN PARTS"},
        {Zips + "/py-zip64.zip", "A ZIP64 ZIP, WHICH IT CAN'T READ"},
        {Zips + "/izip-zip64.zip", "A ZIP64 ZIP, WHICH IT CAN'T READ"},
    };
    for (const Case &c : cases) {
        const char *error = nullptr;
        ZipArchive *zip = zip_open(c.path.c_str(), &error);
        // An EXPECT, so the other paths are still tried; if a zip did open, the zip_close below
        // releases it.
        EXPECT_EQ(zip, nullptr) << c.path;
        EXPECT_EQ(word(error), c.word) << c.path;
        zip_close(zip);
    }
}

TEST(Zip, FoldersTakeNoRowAndReadsAreChecked)
{
    const char *error = nullptr;
    ZipArchive *zip = zip_open((Zips + "/py-mixed.zip").c_str(), &error);
    ASSERT_NE(zip, nullptr) << word(error);
    EXPECT_EQ(zip->count, 4) << "the folder member takes no row";
    EXPECT_EQ(member_named(zip, "folder/"), -1);
    uint32_t size = 7;
    // Four members make 0 to 3 the good indexes: one below, one just past the end and one far past
    // it.
    for (int32_t bad : {-1, 4, 1000}) {
        EXPECT_EQ(zip_read(zip, bad, 1 << 20, &size, &error), nullptr) << bad;
        EXPECT_EQ(word(error), "BROKEN") << "index " << bad;
    }
    int deflated = member_named(zip, "deflated.txt");
    // The limit is compared with the unpacked size, and a member of exactly the limit still reads,
    // as the next read shows.
    EXPECT_EQ(zip_read(zip, deflated, 2199, &size, &error), nullptr);
    EXPECT_EQ(word(error), "TOO BIG") << "a 2200-byte member over a limit of 2199";
    uint8_t *data = zip_read(zip, deflated, 2200, &size, &error);
    EXPECT_NE(data, nullptr) << "exactly at the limit: " << word(error);
    std::free(data);

    // The zip is opened again for each read: a zip gone since it was opened says so.
    TempFolder temp;
    ASSERT_TRUE(temp.make("/tmp/zip_test."));
    std::string copy = temp.path() + "/copy.zip";
    Bytes bytes = slurp_bytes(Zips + "/py-mixed.zip");
    // A copy is made because the zip gets deleted below, and the one in the shared folder must
    // stay for the other tests.
    spit_bytes(copy, bytes);
    ZipArchive *gone = zip_open(copy.c_str(), &error);
    ASSERT_NE(gone, nullptr);
    std::remove(copy.c_str());
    // Index 0 is still a good one, so the refusal comes from the missing file and not from the
    // index check.
    EXPECT_EQ(zip_read(gone, 0, 1 << 20, &size, &error), nullptr);
    EXPECT_EQ(word(error), "THE ZIP CAN'T BE OPENED");
    zip_close(gone);
    zip_close(zip);
    zip_close(nullptr);
}

} // namespace
