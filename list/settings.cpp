#include "list/settings.h"

std::string Mp3Folder;
std::string ListFolder;
Flag SearchSubdirectory = False;
Flag ExportOnlyFilename = False;
int16_t OutputFormat = 0;
Flag ReadId3v2 = False;
Flag Utf8List = False;
Flag ListToStandardOutput = False;
std::atomic<Flag> Busy{False};
