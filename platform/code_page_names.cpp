/*
 * Names the Windows code pages the program reads and writes, and finds a page's entry from its
 * number written as text.
 */
#include "platform/code_page_names.h"

#include <string>

const CodePageName CodePageNames[] = {
    {874, "Thai"},           {932, "Japanese"},        {936, "Simplified Chinese"},
    {949, "Korean"},         {950, "Traditional Chinese"}, {1250, "Central European"},
    {1251, "Cyrillic"},      {1252, "Western European"}, {1253, "Greek"},
    {1254, "Turkish"},       {1255, "Hebrew"},          {1256, "Arabic"},
    {1257, "Baltic"},        {1258, "Vietnamese"},
};
const size_t CodePageNameCount = sizeof CodePageNames / sizeof CodePageNames[0];

const CodePageName* CodePage_OfText(std::string_view text) {
  // Compares against each number's decimal form, so "01251" or " 1251" match nothing.
  for (const CodePageName& page : CodePageNames)
    if (text == std::to_string(page.Number)) return &page;
  return nullptr;
}
