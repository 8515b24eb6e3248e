#include "ui/menu_choices.h"

#include "list/catalogue_fields.h"

MenuChoices Choices;

ListSettings Job_Settings(const ListSettings& window, const MenuChoices& menu) {
  ListSettings job = window;
  // -a alone: the job reads ID3v2 tags because of it, not because -2 was given.
  job.AllAudio = menu.AllAudio;
  job.Utf8List = menu.Utf8;
  if (menu.CodePage == CodePagePerFolder) {
    job.CodePagePerFolder = True;  // the locale's page stays for folders that tell of none
  } else if (menu.CodePage != CodePageFromLocale) {
    job.CodePage = menu.CodePage;
  }
  if (menu.Catalogue == True) {
    // Opened in a spreadsheet, as a desktop user will: the byte-order mark
    // tells it the text is UTF-8, and no value runs as a formula.
    job.OutputFormat = 5;
    job.CatalogueFields = All_CatalogueFields();
    job.Catalogue = CatalogueFormat::Csv;
    job.SpreadsheetCatalogue = True;
  }
  return job;
}
