// The title screens' own data: the globals of the overlay of the titles, the menus and the
// launcher pages, which the game puts back to their first values whenever it loads them.
//
// Their code comes later; until then the placeholder keeps the section in being, and their
// globals join it here, each defined with OVL_MODE(title).
#include "game/core/ovlsection.h"

OVL_MODE(title) OverlayPlaceholder TitlePlaceholder = {"title"};
