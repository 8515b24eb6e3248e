#include "ui/list_events.h"

#include "platform/desktop/drive_list.h"
#include "platform/desktop/folder_list.h"
#include "platform/desktop/message_box.h"
#include "platform/desktop/sound.h"
#include "platform/utf8.h"
#include "ui/mp3_option.h"
#include "ui/option_controls.h"

namespace {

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

}  // namespace

void Dir_Change() { Play_Sound("ring02.wav"); }

void Dir_Scroll() { Play_Sound("ring02.wav"); }

void MP3_Drive_Change() { Drive_Change(MP3_Drive, MP3_Dir); }

void List_Drive_Change() { Drive_Change(List_Drive, List_Dir); }
