// XML helpers over the platform's XML document.
#include "support/xml_helpers.h"

// Edits and reads XML files through one shared document: a call loads its file, picks a node by
// path and, if it changes something, saves the file at once. SetXmlNodeText and GetXmlValue begin
// with a fresh document, while AddXmlNode and SetXmlAttribute load into the existing one through
// XmlLoad. Every load resets the shared node handles, so a caller must not rely on them after
// another helper has run.
std::unique_ptr<platform::XmlDocument> XmlDoc = std::make_unique<platform::XmlDocument>();
platform::XmlElement XmlCurrentNode;
platform::XmlElement XmlRoot;

namespace {

// The declaration and the empty root of a new document, as the file is created.
constexpr const char* kNewDocument = "<?xml   version=\"1.0\"   encoding=\"gb2312\"?><root></root>";

// Handles into a replaced document are no longer valid.
void ReplaceDocument() {
  XmlDoc = std::make_unique<platform::XmlDocument>();
  XmlCurrentNode = {};
  XmlRoot = {};
}

}  // namespace

bool XmlLoad(const std::string& path) {
  XmlCurrentNode = {};
  XmlRoot = {};
  const bool loaded = XmlDoc->Load(path);
  XmlCurrentNode = XmlDoc->DocumentElement();
  return loaded;
}

bool CreateXmlFile(const std::string& path) {
  ReplaceDocument();
  XmlDoc->LoadXml(kNewDocument);
  XmlCurrentNode = XmlDoc->DocumentElement();
  if (XmlCurrentNode.IsNull()) return false;
  return SaveXml(path);
}

bool SaveXml(const std::string& path) { return XmlDoc->Save(path); }

void AddXmlNode(const std::string& path, const std::string& parentPath, const std::string& refPath,
                const std::string& nodeName, const std::string& nodeText) {
  // The load's result is not tested; a missing document element is what ends the call, before
  // anything is saved.
  XmlLoad(path);
  if (XmlCurrentNode.IsNull()) return;
  platform::XmlElement node = XmlDoc->CreateElement(nodeName);
  if (node.IsNull()) return;
  node.SetText(nodeText);
  if (parentPath.empty()) {
    XmlCurrentNode.AppendChild(node);
  } else {
    platform::XmlElement reference = XmlCurrentNode.SelectSingleNode(refPath);
    platform::XmlElement parent = XmlCurrentNode.SelectSingleNode(parentPath);
    if (parent.IsNull()) return;
    platform::XmlElement placed = parent.AppendChild(node);
    // The node is already the parent's last child; this moves it before the reference. Without a
    // reference it stays last.
    if (!reference.IsNull()) placed = parent.InsertBefore(placed, reference);
    // Empty text counts as blank too. The new node then stays selected after the save, until the
    // next load resets the handle.
    if (nodeText.find_first_not_of(' ') == std::string::npos && !placed.IsNull()) XmlCurrentNode = placed;
  }
  SaveXml(path);
}

bool SetXmlAttribute(const std::string& path, const std::string& nodePath, const std::string& attrName,
                     const std::string& attrValue) {
  if (!XmlLoad(path) || XmlCurrentNode.IsNull()) return false;
  platform::XmlElement node = XmlCurrentNode.SelectSingleNode(nodePath);
  if (node.IsNull()) return false;
  XmlCurrentNode = node;
  node.SetAttribute(attrName, attrValue);
  return SaveXml(path);
}

bool SetXmlNodeText(const std::string& path, const std::string& nodePath, const std::string& text) {
  ReplaceDocument();
  XmlDoc->Load(path);
  XmlRoot = XmlDoc->DocumentElement();
  // Nothing is changed or saved on this path, yet the result is true; false means a missing node
  // or a failed save.
  if (XmlRoot.IsNull()) return true;
  XmlCurrentNode = XmlRoot.SelectSingleNode(nodePath);
  if (XmlCurrentNode.IsNull()) return false;
  XmlCurrentNode.SetText(text);
  return SaveXml(path);
}

std::string GetXmlValue(const std::string& path, const std::string& nodePath, const std::string& attrName) {
  // Even a read replaces the shared document, so changes to XmlDoc that were not saved are lost
  // here.
  ReplaceDocument();
  if (!XmlDoc->Load(path)) return "";
  XmlRoot = XmlDoc->DocumentElement();
  if (XmlRoot.IsNull()) return "";
  XmlCurrentNode = XmlRoot.SelectSingleNode(nodePath);
  if (XmlCurrentNode.IsNull()) return "";
  return attrName.empty() ? XmlCurrentNode.Text() : XmlCurrentNode.GetAttribute(attrName);
}
