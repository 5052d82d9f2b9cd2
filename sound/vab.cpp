// Sound-bank uploads: until the sound engine lands, no bank is ever waiting for one.
#include "sound/vab.h"

int vab_loading()
{
    return 0;
}

void vab_transfer_check()
{
}
