// A hero's parts and body box: the n-th part of the list, and the ten-word box's starting
// values, the engine's own box over them, and nothing read without an engine or a body.
#include <gtest/gtest.h>

#include "render/engine.h"
#include "game/modes/shared/mode_body.h"
#include "render/layer/subobject.h"

namespace {

TEST(ModeBody, NthPartCountsFromOneAndAnswersNullPastTheList)
{
    SubObject parts[3] = {};
    parts[0].next = &parts[1];
    parts[1].next = &parts[2];
    EngineRecord e = {};
    e.first_sub = &parts[0];
    const struct {
        int32_t n;
        SubObject *want;
    } cases[] = {{0, &parts[0]}, {1, &parts[0]}, {2, &parts[1]}, {3, &parts[2]}, {4, nullptr}, {9, nullptr}};
    for (const auto &c : cases)
        EXPECT_EQ(mode_nth_sub(&e, c.n), c.want) << c.n;
    EXPECT_EQ(mode_nth_sub(nullptr, 1), nullptr);
    e.first_sub = nullptr;
    EXPECT_EQ(mode_nth_sub(&e, 1), nullptr);
}

TEST(ModeBody, BodyBoxStartsFromTheDefaultsAndTakesTheEnginesBox)
{
    SubObject body = {}; // no model: no points to read
    EngineRecord e = {};
    e.box.top = -420;
    e.box.bottom = 16;
    e.box.radius = 100;
    int32_t box[10];
    const struct {
        const char *what;
        EngineRecord *e;
        SubObject *body;
        uint32_t flags;
        int32_t want[10];
    } cases[] = {
        {"no engine", nullptr, &body, 0x40, {-300, 0, 128, 0, 0, 0, 128, 0, 0, 0}},
        {"no body", &e, nullptr, 0x40, {-300, 0, 128, 0, 0, 0, 128, 0, 0, 0}},
        {"no box of its own", &e, &body, 0x01, {-300, 0, 128, 0, 0, 0, 128, 0, 0, 0}},
        {"its own box", &e, &body, 0x41, {-420, 16, 100, 0, 0, 0, 100, 0, 0, 0}},
    };
    for (const auto &c : cases) {
        for (int32_t k = 0; k < 10; k++)
            box[k] = 7777; // whatever the last frame left
        e.box.flags = c.flags;
        mode_body_box(box, c.e, c.body);
        for (int32_t k = 0; k < 10; k++)
            EXPECT_EQ(box[k], c.want[k]) << c.what << ", word " << k;
    }
}

} // namespace
