// The modes' overlay sections as the modes hand them over at start-up (ovlsection.h). Filled
// before the game's data is first copied, so a restart puts back the same record.
#include "game/core/ovlsection.h"

namespace {

constexpr int32_t ModeSectionsMax = 16;
OVL_GAME OverlayMarks ModeSections[ModeSectionsMax];
OVL_GAME int32_t ModeSectionCount;

} // namespace

void ovl_register_mode(int32_t entry, char *begin, char *end)
{
    for (int32_t i = 0; i < ModeSectionCount; i++)
        if (ModeSections[i].entry == entry) {
            ModeSections[i].begin = begin;
            ModeSections[i].end = end;
            return;
        }
    if (ModeSectionCount < ModeSectionsMax)
        ModeSections[ModeSectionCount++] = {entry, begin, end};
}

const OverlayMarks *ovl_mode_section(int32_t entry)
{
    for (int32_t i = 0; i < ModeSectionCount; i++)
        if (ModeSections[i].entry == entry)
            return &ModeSections[i];
    return nullptr;
}
