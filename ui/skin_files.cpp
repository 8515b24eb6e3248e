/*
 * Prefixes a file name with SkinFolder, whose default names built-in resources.
 */
#include "ui/skin_files.h"

std::string SkinFolder = ":/skin/";

std::string Skin_Path(const char* file) { return SkinFolder + file; }
