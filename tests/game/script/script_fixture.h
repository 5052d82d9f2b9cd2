// The script tests' model block: scripts written by tools/testdata/scripts.cpp into a block
// of the main heap, made an entry's model.
//   load_script_model (entry, scripts, count, block)   *block = the new block (null when the
//                       heap has no room); a fatal failure when it can't be had or written
#pragma once
#include <gtest/gtest.h>

#include "game/load/dbase.h"
#include "game/core/mal.h"
#include "tools/testdata/testdata.h"

inline void load_script_model(DbaseEntry *entry, const TdScript *scripts, int32_t count, uint8_t **block)
{
    const int32_t bytes = td_script_model_bytes(scripts, count);
    *block = (uint8_t *)mal_alloc((uint32_t)bytes, &MainHeap);
    ASSERT_NE(*block, nullptr);
    ASSERT_EQ(td_script_model_write(*block, bytes, scripts, count), bytes);
    entry->model = *block;
}
