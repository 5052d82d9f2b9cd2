// The European corrections at run time, before the European conversion exists.
//
// Until the conversion is built there are no European tables: every row is
// kind PAL_COPY, so the archive stores nothing to correct, and no copy is ever
// made.
#include "pc/data/pal.h"

const PalFile PalFiles[PalFileCount] = {};

uint8_t *pal_put_right(int32_t, const uint8_t *, int32_t, int32_t)
{
    return nullptr;
}
