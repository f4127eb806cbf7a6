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
  ok = SetXmlAttribute(path, "JUINFO", GameAttribute(gameNumber), summary) && ok;
  ok = SaveXml(path) && ok;
  if (!ok) Report("update", path);
}

std::string GetHeroGame(const std::string& path, int gameNumber) {
  return GetXmlValue(path, "JUINFO", GameAttribute(gameNumber));
}
