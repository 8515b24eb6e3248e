#include "ui/mp3_option.h"

#include "ui/hit_regions.h"
#include "ui/shrink.h"
#include "ui/skin_files.h"

WindowId MP3_Option = 0;
SurfaceId OptionSkin = 0;
SurfaceId OptionImage = 0;

void Load_MP3_Option() {
  OptionSkin = Load_Picture(Skin_Path("option.gif"));
  OptionImage = Create_Canvas(OptionWidth, OptionHeight, 0x000000);
  MP3_Option = Create_Window("Quaveron option", OptionImage,
                             WindowEvents{Option_MouseDown, Record_Pointer, Option_MouseUp, nullptr});
}

void Unload_MP3_Option() {
  Destroy_Window(MP3_Option);
  MP3_Option = 0;
  Free_Surface(OptionImage);
  OptionImage = 0;
  Free_Surface(OptionSkin);
  OptionSkin = 0;
}

void Draw_Option() {
  {
    std::lock_guard<std::mutex> hold(Surface_Lock());
    Copy_Rect(OptionImage, 0, 0, OptionSkin, 0, 0, OptionWidth, OptionHeight, Copy_Plain);
  }
  Refresh_Window(MP3_Option);
}

void Option_MouseUp(int16_t, int16_t, double, double) {
  if (In_Rect(PointerX, PointerY, CloseRect) == True) {
    Shrink_Window(MP3_Option);
    Hide_Window(MP3_Option);  // ends the main window's modal show
  }
  Draw_Option();
}
