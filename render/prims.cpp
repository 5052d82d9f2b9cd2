// The drawing layer's primitive lists (not laid out yet: nothing is held).
#include "render/prims.h"

void prims_empty_back()
{
}
