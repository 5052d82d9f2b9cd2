// What the settings' two files share: the player's own values while an online game uses
// its host's, and whether the file has been read in this run.
#pragma once
#include <cstdint>

struct OwnValues {
    int32_t borrowed;
    int32_t skip_intro, skip_loading, cheat_menu, extra_heroes;
};

extern OwnValues Own;

