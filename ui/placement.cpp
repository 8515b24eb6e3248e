/*
 * Converts the pixel size to twips, then offsets the box by half the spare screen on each axis.
 */
#include "ui/placement.h"

void Place_Centred(WindowId window, int width, int height) {
  TwipsBox box{};
  box.Width = width * Twips_Per_Pixel_X();
  box.Height = height * Twips_Per_Pixel_Y();
  box.Left = (Screen_Width_Twips() - box.Width) / 2;
  box.Top = (Screen_Height_Twips() - box.Height) / 2;
  Set_Window_Twips(window, box);
}
