#include "ui/option_controls.h"

#include "platform/current_dir.h"
#include "platform/desktop/box.h"
#include "platform/desktop/drive_list.h"
#include "platform/desktop/folder_list.h"
#include "platform/desktop/message_box.h"
#include "platform/desktop/sound.h"
#include "platform/utf8.h"
#include "ui/mp3_option.h"

ControlId MP3_Dir = 0;
ControlId List_Dir = 0;
ControlId MP3_Drive = 0;
ControlId List_Drive = 0;
std::array<ControlId, 6> Blank{};

namespace {

constexpr uint32_t ListGround = 0x151515;
constexpr uint32_t ListText = 0x808080;
constexpr uint32_t BlankColour = 0x000000;
constexpr int OwnHeight = 0;  // a drive list's height follows from its font

struct Placement {
  ControlId* Control;
  int Left, Top, Width, Height;
};

// The events of the lists. Change and Scroll of either folder list: a sound
// cue, nothing else.
void Dir_Change() { Play_Sound("ring02.wav"); }
void Dir_Scroll() { Play_Sound("ring02.wav"); }

// Change of a drive list: points its folder list at the chosen drive, or
// tells the user that the drive is not ready and goes back to the folder
// list's drive.
void Drive_Change(ControlId drive_list, ControlId folder_list) {
  const std::string drive = Drive_List_Drive(drive_list);
  if (Set_Folder_List_Drive(folder_list, drive)) {
    // The folder list's own Change has asked for the same cue already; this
    // one is dropped while that plays.
    Play_Sound("ring02.wav");
    return;
  }
  Show_Message(MP3_Option,
               u"ドライブ " + Utf8_Decode(drive) + u" が準備されていません。\r\nディスクを確認してください。",
               u"ディスク読み込みエラー", Message_Critical);
  // Back to the folder list's drive: a change again, so this runs once more
  // for that drive.
  Set_Drive_List_Drive(drive_list, Folder_List_Path(folder_list));
}

void MP3_Drive_Change() { Drive_Change(MP3_Drive, MP3_Dir); }
void List_Drive_Change() { Drive_Change(List_Drive, List_Dir); }

}  // namespace

void Load_Option_Controls() {
  const std::string here = Current_Dir();
  MP3_Dir = Create_Folder_List(MP3_Option, here, FolderListEvents{Dir_Change, Dir_Scroll});
  List_Dir = Create_Folder_List(MP3_Option, here, FolderListEvents{Dir_Change, Dir_Scroll});
  MP3_Drive = Create_Drive_List(MP3_Option, here, MP3_Drive_Change);
  List_Drive = Create_Drive_List(MP3_Option, here, List_Drive_Change);
  for (ControlId list : {MP3_Dir, List_Dir, MP3_Drive, List_Drive})
    Set_Control_Colors(list, ListGround, ListText);
  for (ControlId& box : Blank) box = Create_Box(MP3_Option, BlankColour);
}

void Place_Option_Controls() {
  const Placement lists[] = {
      {&MP3_Dir, 36, 90, 177, 104},
      {&List_Dir, 245, 90, 177, 104},
      {&MP3_Drive, 35, 192, 194, OwnHeight},
      {&List_Drive, 244, 192, 194, OwnHeight},
  };
  for (const Placement& p : lists) Place_Control(*p.Control, p.Left, p.Top, p.Width, p.Height);
  // The bottom mask follows the drive lists' own height: their last two rows
  // and the two below them.
  const int drive_bottom = Control_Top(MP3_Drive) + Control_Height(MP3_Drive);
  const Placement boxes[] = {
      {&Blank[0], 32, drive_bottom - 2, 401, 4},
      {&Blank[1], 32, 192, 401, 1},
      {&Blank[2], 35, 88, 1, 123},
      {&Blank[3], 244, 88, 1, 123},
      {&Blank[4], 212, 193, 17, 30},
      {&Blank[5], 421, 192, 17, 30},
  };
  for (const Placement& p : boxes) Place_Control(*p.Control, p.Left, p.Top, p.Width, p.Height);
}

void Unload_Option_Controls() {
  MP3_Dir = List_Dir = MP3_Drive = List_Drive = 0;
  Blank.fill(0);
}

std::string Folder_Setting(ControlId folder_list) { return Ending_In_Slash(Folder_List_Path(folder_list)); }
