// The history file's life: created at start, one summary per game, read by the history panel.
#include "support/hero_history.h"

#include <cstdio>

#include "support/xml_helpers.h"

namespace {

void Report(const char* what, const std::string& path) {
  std::fprintf(stderr, "zekal8: cannot %s the game history file %s\n", what, path.c_str());
}

std::string GameAttribute(int gameNumber) { return "JU_" + std::to_string(gameNumber); }

}  // namespace

void CreateHeroHistory(const std::string& path) {
  if (!CreateXmlFile(path)) {
    Report("create", path);
    return;
  }
  AddXmlNode(path, "", "", "JUNUM", "0");
  AddXmlNode(path, "", "", "JUINFO", "");
  if (GetXmlValue(path, "JUNUM", "") != "0") Report("write", path);
}

void AddHeroGame(const std::string& path, int gameNumber, const std::string& summary) {
  bool ok = SetXmlNodeText(path, "JUNUM", std::to_string(gameNumber));
  // The last save writes the document the attribute step loaded. When that step could not load
  // the file, the document is empty: saving it would put an empty file over a broken one, or
  // create one where there was none, so nothing is written.
  if (SetXmlAttribute(path, "JUINFO", GameAttribute(gameNumber), summary)) {
    ok = SaveXml(path) && ok;
  } else {
    ok = false;
  }
  if (!ok) Report("update", path);
}

std::string GetHeroGame(const std::string& path, int gameNumber) {
  std::string summary = GetXmlValue(path, "JUINFO", GameAttribute(gameNumber));
  if (XmlDoc->DocumentElement().IsNull()) Report("read", path);
  return summary;
}
