// The European corrections made in memory at run time.
//
// Stand-in until the European language support: no entry is corrected, so the archive reads
// every entry as stored.
#include "pc/data/pal.h"

uint8_t *pal_put_right(int32_t, const uint8_t *, int32_t, int32_t)
{
    return nullptr;
}
