#include "list/settings.h"

#include "list/catalogue_csv.h"

std::string List_Path(const ListSettings& settings) {
  if (settings.ListToStandardOutput == True) return "standard output";
  if (settings.OutputFormat == 5) return settings.ListFolder + CatalogueFileName;
  return settings.ListFolder + (settings.OutputFormat == 4 ? "mp3.csv" : "mp3.txt");
}
