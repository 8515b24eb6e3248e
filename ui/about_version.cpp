/*
 * Makes the version canvas once, as black text on a white box, and frees it, resetting the handle
 * to zero.
 */
#include "ui/about_version.h"

const std::u16string AboutVersion = u"v" QUAVERON_VERSION;
SurfaceId AboutVersionText = 0;

void Create_AboutVersionText() {
  AboutVersionText = Create_Canvas(AboutVersionWidth, AboutVersionHeight, 0xFFFFFF);
  Draw_Text(AboutVersionText, AboutVersion, 0, 0, 0x000000);
}

void Free_AboutVersionText() {
  Free_Surface(AboutVersionText);
  AboutVersionText = 0;
}
