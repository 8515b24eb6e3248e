#pragma once
#include <cstdint>
#include <mutex>
#include <string>

// Pictures held by the platform: the skin pictures, each window's persistent
// image and hidden canvases. All of them are 32-bit RGB and fully opaque.

/// A picture surface; 0 means none.
using SurfaceId = int16_t;

/// How a rectangle copy combines source and target pixels.
enum CopyMode : int16_t {
  Copy_Plain,  ///< source replaces target
  Copy_And,    ///< target = source AND target, bit by bit
};

/// Loads a picture file or resource (":/..."); 0 when it cannot be read.
SurfaceId Load_Picture(const std::string& path);

/// A new width x height surface filled with rgb (0xRRGGBB); 0 for an empty size.
SurfaceId Create_Canvas(int width, int height, uint32_t rgb);

/// Releases a surface; a later one may get its id. 0 is ignored.
void Free_Surface(SurfaceId surface);

int Surface_Width(SurfaceId surface);   ///< 0 for an unknown surface
int Surface_Height(SurfaceId surface);  ///< 0 for an unknown surface

/// Copies the w x h rectangle at (sx, sy) of source to (tx, ty) of target.
/// Only source pixels inside the source picture are copied (and only onto
/// the target picture): target pixels opposite the rest stay as they are.
void Copy_Rect(SurfaceId target, int tx, int ty, SurfaceId source, int sx, int sy,
               int w, int h, CopyMode mode);

/// Fills the whole surface with rgb.
void Fill_Surface(SurfaceId surface, uint32_t rgb);

/// Draws text without filling its cells, in the status font and colour rgb;
/// (x, y) is the top-left corner of the first character cell.
void Draw_Text(SurfaceId surface, const std::u16string& text, int x, int y, uint32_t rgb);

/// One pixel as 0xRRGGBB; 0 outside the surface.
uint32_t Surface_Pixel(SurfaceId surface, int x, int y);

/// The one lock under which surfaces are drawn on and windows show them.
/// Hold it around a whole composition so that a window never shows half of it.
std::mutex& Surface_Lock();
