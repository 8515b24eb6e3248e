/*
 * Derives three things from one job's settings: the list file's path, the catalogue's columns and
 * whether ID3v2 tags are read.
 */
#include "list/settings.h"

#include "list/catalogue_csv.h"
#include "list/catalogue_jsonl.h"

std::string List_Path(const ListSettings& settings) {
  if (settings.ListToStandardOutput == True) return "standard output";
  // Layout 5 names its file by catalogue format; layouts 0-3 fall through to mp3.txt below.
  if (settings.OutputFormat == 5)
    return settings.ListFolder + (settings.Catalogue == CatalogueFormat::JsonLines
                                      ? CatalogueJsonFileName
                                      : CatalogueFileName);
  return settings.ListFolder + (settings.OutputFormat == 4 ? "mp3.csv" : "mp3.txt");
}

const std::vector<CatalogueField>& Catalogue_Columns(const ListSettings& settings) {
  return settings.CatalogueFields.empty() ? Default_CatalogueFields() : settings.CatalogueFields;
}

bool Reads_Id3v2(const ListSettings& settings) { return settings.ReadId3v2 == True || settings.AllAudio == True; }
