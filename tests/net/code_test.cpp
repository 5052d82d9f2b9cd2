// Join codes: the forms a player may type, the maker's refusals, the base port, and the
// program's --make-code read back through the reader for a table of addresses and ports.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "net/net.h"
#include "pc/program_fixture.h"

namespace {

// The base port is kept between calls, so each test sets its own first. With 0 the codes use ports
// from 47000.
void use_base(int32_t port)
{
    NetOptions o = {};
    o.port = port;
    net_configure(&o);
}

// Folds a refusal into the text "refused", which has no colon and so cannot be mistaken for an
// address and port.
std::string read_code(const char *text)
{
    char out[64] = "";
    return net_code_read(text, out, sizeof out) ? out : "refused";
}

TEST(Codes, TheTypedFormsOfOneCodeReadAlike)
{
    use_base(0);
    std::string zero = read_code("0000-0006");
    ASSERT_NE(zero, "refused");
    // Blanks and dashes may stand anywhere or be left out, and the letter o reads as the digit 0.
    const char *const same[] = {"0000 0006", "00000006", "oooo-ooo6", " 0000-0006 ", "00-00-00-06"};
    for (const char *t : same)
        EXPECT_EQ(read_code(t), zero) << t;
    // the code read back is made again from its address and port
    char address[64];
    // Fits because read_code never returns more than its own 64 bytes hold.
    std::strcpy(address, zero.c_str());
    // The colon is replaced by a zero, which leaves the address before it and the port's digits
    // after it. The ASSERT_NE above is needed first: "refused" would give a null pointer here.
    char *colon = std::strchr(address, ':');
    *colon = 0;
    char code[16];
    ASSERT_TRUE(net_code_make(address, std::atoi(colon + 1), code, sizeof code));
    EXPECT_STREQ(code, "0000-0006");
    std::string top = read_code("ZZZZ-ZZZG");
    ASSERT_NE(top, "refused");
    std::strcpy(address, top.c_str());
    colon = std::strchr(address, ':');
    *colon = 0;
    ASSERT_TRUE(net_code_make(address, std::atoi(colon + 1), code, sizeof code));
    EXPECT_STREQ(code, "ZZZZ-ZZZG");
    // Small letters and a blank read the same, while the maker writes capitals and a dash.
    EXPECT_EQ(read_code("zzzz zzzg"), top);
}

TEST(Codes, WhatTheReaderRefuses)
{
    use_base(0);
    // In order: a last character that does not fit the rest, the letter U, nine characters, seven
    // characters, nothing, a separator that is not taken, and a character outside ASCII.
    const char *const refused[] = {"0000-0007", "0000-00U6", "0000-00006", "KQ7M-2XP", "", "0000_0006",
                                   "0000-000é"};
    for (const char *t : refused)
        EXPECT_EQ(read_code(t), "refused") << t;
}

TEST(Codes, WhatTheMakerRefuses)
{
    use_base(0);
    // Ports 47000 to 47007 are taken and their neighbours on both sides refused. A code is nine
    // characters, so a buffer of 10 holds it with its closing zero and one of 9 does not.
    struct Case {
        const char *address;
        int32_t port, size, made;
    } cases[] = {
        {"192.168.1.20", 47000, 16, 1}, {"192.168.1.20", 47007, 16, 1}, {"192.168.1.20", 47008, 16, 0},
        {"192.168.1.20", 46999, 16, 0}, {"192.168.1.256", 47000, 16, 0}, {"192.168.1", 47000, 16, 0},
        {"1.2.3.4.5", 47000, 16, 0},    {"192.168.1.20", 47000, 9, 0},   {"192.168.1.20", 47000, 10, 1},
        {"-1.2.3.4", 47000, 16, 0},     {"a.b.c.d", 47000, 16, 0},
    };
    for (const Case &c : cases) {
        char code[16] = "";
        EXPECT_EQ(net_code_make(c.address, c.port, code, c.size), c.made) << c.address << " " << c.port << " " << c.size;
        if (c.made) {
            EXPECT_EQ(std::strlen(code), 9u);
            EXPECT_EQ(code[4], '-');
        }
    }
}

TEST(Codes, TheBasePortMovesTheEightPorts)
{
    use_base(50000);
    char code[16];
    ASSERT_TRUE(net_code_make("1.2.3.4", 50003, code, sizeof code));
    EXPECT_EQ(read_code(code), "1.2.3.4:50003");
    char other[16];
    EXPECT_FALSE(net_code_make("1.2.3.4", 47000, other, sizeof other));
    // The code carries the offset from the base, not the port: made as 50003 - 50000 = 3, it now
    // reads as 47000 + 3.
    use_base(0);
    EXPECT_EQ(read_code(code), "1.2.3.4:47003");
}

// A base port at the top of the option's range: the sums stay whole numbers, the maker still
// takes the base itself and the reader gives the base plus the offset as it is.
TEST(Codes, ABasePortAtTheTopOfTheRange)
{
    use_base(0);
    char last[16];
    // Made under the default base to get a code with offset 7, the largest there is.
    ASSERT_TRUE(net_code_make("1.2.3.4", 47007, last, sizeof last));
    use_base(INT32_MAX);
    char code[16];
    EXPECT_TRUE(net_code_make("1.2.3.4", INT32_MAX, code, sizeof code));
    EXPECT_FALSE(net_code_make("1.2.3.4", INT32_MAX - 1, code, sizeof code));
    // 2147483647 + 7, which no longer fits 32 bits signed; a sum held in int32_t would overflow.
    EXPECT_EQ(read_code(last), "1.2.3.4:2147483654");
    EXPECT_EQ(net_code_check(), 0) << "no room for the eight ports above the base";
    use_base(INT32_MAX - 7);
    EXPECT_EQ(net_code_check(), 1) << "the eight ports fit exactly";
    // Puts the default back so that the extreme base does not reach later tests.
    use_base(0);
}

TEST(Codes, TheSelfTestPasses)
{
    use_base(0);
    EXPECT_EQ(net_code_check(), 1);
    use_base(50000);
    EXPECT_EQ(net_code_check(), 1);
    use_base(0);
}

TEST(Codes, TheProgramsCodesReadBack)
{
    // The program is run without a port option and makes codes from 47000, so the reader in this
    // process needs the same base.
    use_base(0);
    progfix::Place place;
    ASSERT_TRUE(place.make());
    progfix::Ended checked = progfix::run(place, {"--check-codes"});
    EXPECT_EQ(checked.code, 0);
    EXPECT_EQ(checked.out, "codes ok\n");
    const char *const addresses[] = {"192.168.1.20", "10.0.0.1", "255.255.255.255", "0.0.0.0", "86.12.200.3"};
    for (const char *a : addresses)
        for (int n : {0, 3, 7}) {
            // The last argument is the offset from the base, 0 to 7, not a port.
            progfix::Ended made = progfix::run(place, {"--make-code", a, std::to_string(n)});
            EXPECT_EQ(made.code, 0);
            std::string code = progfix::last_line(made.out);
            EXPECT_EQ(read_code(code.c_str()), std::string(a) + ":" + std::to_string(47000 + n)) << code;
        }
    // 8 and -1 lie just outside the offsets. The largest 32-bit number would overflow if 47000
    // were added before the range check. A refusal prints "none" and still ends with code 0.
    struct Refused {
        const char *address, *n;
    } refused[] = {{"192.168.1.20", "8"}, {"192.168.1.20", "-1"}, {"192.168.1", "0"}, {"300.1.1.1", "0"},
                   {"192.168.1.20", "2147483647"}, {"192.168.1.20", "-2147483648"}};
    for (const Refused &r : refused) {
        progfix::Ended made = progfix::run(place, {"--make-code", r.address, r.n});
        EXPECT_EQ(made.code, 0);
        EXPECT_EQ(made.out, "none\n") << r.address << " " << r.n;
    }
}

} // namespace
