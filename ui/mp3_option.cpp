/*
 * Creates the option window over a black canvas of the option size with its skin loaded; unloading
 * destroys the window before freeing its pictures and zeroes each handle.
 */
#include "ui/mp3_option.h"

#include "ui/skin_files.h"

WindowId MP3_Option = 0;
SurfaceId OptionSkin = 0;
SurfaceId OptionImage = 0;

void Load_MP3_Option(const WindowEvents& events) {
  OptionSkin = Load_Picture(Skin_Path("option.gif"));
  OptionImage = Create_Canvas(OptionWidth, OptionHeight, 0x000000);
  MP3_Option = Create_Window("Quaveron option", OptionImage, events);
}

void Unload_MP3_Option() {
  Destroy_Window(MP3_Option);
  MP3_Option = 0;
  Free_Surface(OptionImage);
  OptionImage = 0;
  Free_Surface(OptionSkin);
  OptionSkin = 0;
}
