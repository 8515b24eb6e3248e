#include "list/settings.h"

std::string Mp3Folder;
std::string ListFolder;
Flag SearchSubdirectory = False;
Flag ExportOnlyFilename = False;
int16_t OutputFormat = 0;
std::atomic<Flag> Busy{False};
