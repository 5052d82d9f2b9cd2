// Mods before the mods module exists: no mod is found, so the game always
// plays the disc's own files. The command line's wishes are kept for the scan.
#include "pc/data/mods.h"

#include "pc/data/archive.h"
#include "pc/settings.h"

static const char *OnlyIn[16];
static int NumOnlyIn;
static const char *TurnOn[16];
static int NumTurnOn;
static const char *Pack;

void mods_only_in(const char *folder)
{
    if (NumOnlyIn < 16)
        OnlyIn[NumOnlyIn++] = folder;
}

void mods_turn_on(const char *name)
{
    if (NumTurnOn < 16)
        TurnOn[NumTurnOn++] = name;
}

void mods_add_pack(const char *path)
{
    Pack = path;
}

// The settings side of a scan: a texture pack named in the settings file becomes the first
// mod entry when there are none, and the text is cleared at every scan.
void mods_scan()
{
    Settings *s = settings();
    if (s->texture_pack[0] && s->mod_count == 0) {
        ModEntry &m = s->mods[0];
        int i = 0;
        for (; s->texture_pack[i] && i < (int)sizeof m.name - 1; i++)
            m.name[i] = s->texture_pack[i];
        m.name[i] = 0;
        m.on = 1;
        s->mod_count = 1;
    }
    s->texture_pack[0] = 0;
}

void mods_apply_files()
{
    archive_replace_none();
    archive_lay_out();
}

void mods_apply_online()
{
    archive_replace_none();
    archive_lay_out();
}
