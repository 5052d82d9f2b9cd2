// The settings record (the settings file itself comes with the settings module).
#include "pc/settings.h"

static Settings TheSettings;

Settings *settings()
{
    return &TheSettings;
}

void settings_save()
{
    // Nothing is saved yet: the settings file comes with the settings module.
}
