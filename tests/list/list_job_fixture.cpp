#include "tests/list/list_job_fixture.h"

#include "platform/current_dir.h"

void ListJobTest::SetUp() {
  Music = Dir.Path + "music/";
  Lists = Dir.Path + "lists/";
  Make_Folders(Music);
  Make_Folders(Lists);
  Settings.Mp3Folder = Music;
  Settings.ListFolder = Lists;
  Settings.CodePage = 1252;
}

JobResult ListJobTest::Run() {
  Result = Create_ID3List(Settings, Sink, Quit);
  return Result;
}

void ListJobTest::TearDown() {
  Set_CurrentDir("/");  // out of the scratch folder before it is removed
}
