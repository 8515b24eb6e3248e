#include "tests/list/list_job_fixture.h"

#include "list/settings.h"
#include "list/status_sink.h"
#include "platform/code_page.h"
#include "platform/current_dir.h"

void ListJobTest::SetUp() {
  Set_AnsiCodePage(1252);
  Status = StatusSink{};
  Music = Dir.Path + "music/";
  Lists = Dir.Path + "lists/";
  Make_Folders(Music);
  Make_Folders(Lists);
  Mp3Folder = Music;
  ListFolder = Lists;
  SearchSubdirectory = False;
  ExportOnlyFilename = False;
  OutputFormat = 0;
  ReadId3v2 = False;
  Utf8List = False;
  ListToStandardOutput = False;
}

void ListJobTest::TearDown() {
  Status = StatusSink{};
  Set_CurrentDir("/");  // out of the scratch folder before it is removed
}
