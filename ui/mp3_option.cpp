#include "ui/mp3_option.h"

#include "ui/hit_regions.h"
#include "ui/option_controls.h"
#include "ui/skin_files.h"

WindowId MP3_Option = 0;
SurfaceId OptionSkin = 0;
SurfaceId OptionImage = 0;

void Load_MP3_Option() {
  OptionSkin = Load_Picture(Skin_Path("option.gif"));
  OptionImage = Create_Canvas(OptionWidth, OptionHeight, 0x000000);
  MP3_Option = Create_Window("Quaveron option", OptionImage,
                             WindowEvents{Option_MouseDown, Record_Pointer, Option_MouseUp, nullptr});
  Load_Option_Controls();
}

void Unload_MP3_Option() {
  Destroy_Window(MP3_Option);
  Unload_Option_Controls();
  MP3_Option = 0;
  Free_Surface(OptionImage);
  OptionImage = 0;
  Free_Surface(OptionSkin);
  OptionSkin = 0;
}
