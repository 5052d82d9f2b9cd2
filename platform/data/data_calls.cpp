/*
 * Stubs returning 0 make each entry callable before the table is filled.
 */
#include "platform/data/data_calls.h"

namespace {
int32_t no_text_room(int32_t)
{
    return 0;
}
int32_t no_icon(uint8_t *, uint16_t *)
{
    return 0;
}
int32_t no_room(int32_t, uint32_t)
{
    return 0;
}
} // namespace

const DataGameCallTable DataGameCallsNull = {no_text_room, no_icon, no_room};
// A copy, so filling it leaves DataGameCallsNull unchanged.
DataGameCallTable DataGameCalls = DataGameCallsNull;
