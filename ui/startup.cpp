#include "ui/startup.h"

#include "platform/code_page.h"
#include "platform/current_dir.h"
#include "platform/desktop/periodic_timer.h"
#include "platform/desktop/sound.h"
#include "platform/desktop/toolkit.h"
#include "ui/draw_main.h"
#include "ui/draw_option.h"
#include "ui/highlight_colors.h"
#include "ui/hit_regions.h"
#include "ui/list_run.h"
#include "ui/main_menu.h"
#include "ui/main_mouse.h"
#include "ui/main_wndproc.h"
#include "ui/mp3_gfx.h"
#include "ui/mp3_main.h"
#include "ui/mp3_option.h"
#include "ui/option_controls.h"
#include "ui/option_mouse.h"
#include "ui/menu_choices.h"
#include "ui/placement.h"
#include "ui/settings_file.h"
#include "ui/status_display.h"
#include "ui/window_requests.h"

namespace {

constexpr int RedrawPeriodMs = 30;

// Every start begins from the same defaults, then takes what the settings
// file kept.
void Reset_State() {
  MainActive = True;
  Settings = ListSettings{};
  Choices = MenuChoices{};
  Settings.CodePage = CodePage_Number(User_CodePage());
  Settings.Probe = Probe_ModeFromEnvironment();
  AboutShown = False;
  Busy = False;
  BlurFrame = 0;
  PointerX = 0;
  PointerY = 0;
  Read_SettingsFile();
}

}  // namespace

void Start_Up() {
  Reset_State();
  Set_Program_Icon(":/skin/icon32.png");
  Load_Sounds();

  Load_MP3_Main(WindowEvents{Main_MouseDown, Record_Pointer, Main_MouseUp, Restore_Main_WndProc,
                             Main_CloseRequest, Main_KeyDown, Main_MenuRequest});
  Load_MP3_Option(WindowEvents{Option_MouseDown, Record_Pointer, Option_MouseUp, nullptr,
                               Option_CloseRequest, Option_KeyDown, nullptr});
  Load_Option_Controls();
  Load_MP3_GFX();
  Place_Centred(MP3_Main, MainWidth, MainHeight);
  Place_Centred(MP3_Option, OptionWidth, OptionHeight);
  Place_Option_Controls();
  Define_HitRects();

  // The redraw runs from here on, even while the window is still hidden.
  RedrawTimerId = Start_Periodic_Timer(RedrawPeriodMs, Draw_Main);
  Show_Window(MP3_Main);
  PrevMainWndProc = Set_Window_Proc(MP3_Main, Main_WndProc);
  Set_HighlightColors(1);

  // Both lists opened on the folder the program was started in. When that
  // folder is gone they show another, which a run must not quietly take:
  // until one is chosen, a run tells that the MP3 folder cannot be read.
  const bool started_in_a_folder = !Current_Dir().empty();
  Settings.Mp3Folder = started_in_a_folder ? Folder_Setting(MP3_Dir) : std::string();
  Settings.ListFolder = started_in_a_folder ? Folder_Setting(List_Dir) : std::string();

  Draw_Main();
  Draw_Option();
}
