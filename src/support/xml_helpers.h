// XML helpers: a thin layer over the XML document, each call naming its file and saving it again.
//
// Module state shared by every procedure: XmlDoc (the current document), XmlCurrentNode (the node
// selected last; after a load, the document element) and XmlRoot (the document element taken by
// SetXmlNodeText and GetXmlValue). Node paths are XPath expressions below the document element.
#pragma once

#include <memory>
#include <string>

#include "platform/xml/xml_document.h"

extern std::unique_ptr<platform::XmlDocument> XmlDoc;
extern platform::XmlElement XmlCurrentNode;
extern platform::XmlElement XmlRoot;

// Loads the file into the existing XmlDoc; XmlCurrentNode := its document element (a null node
// when the file has none). False when the file cannot be read or parsed.
bool XmlLoad(const std::string& path);

// XmlDoc := a new document of the declaration (encoding "gb2312") and an empty root element;
// saves it to path, replacing any file there. False when it cannot be saved.
bool CreateXmlFile(const std::string& path);

// Saves XmlDoc to path; false when it cannot.
bool SaveXml(const std::string& path);

// Loads path and, with an empty parentPath, appends an element nodeName with the text nodeText
// to the root, then saves. With a parent, the new element goes into parentPath before refPath,
// and becomes XmlCurrentNode when nodeText is blank. Errors are ignored step by step.
void AddXmlNode(const std::string& path, const std::string& parentPath, const std::string& refPath,
                const std::string& nodeName, const std::string& nodeText);

// Loads path, sets attribute attrName of the element nodePath to attrValue (added when new) and
// saves. False when the file cannot be loaded, the element is missing or the file cannot be saved.
bool SetXmlAttribute(const std::string& path, const std::string& nodePath, const std::string& attrName,
                     const std::string& attrValue);

// Loads path into a new document and, when it has a document element, sets the text of nodePath
// and saves. Does nothing when the file has no document element; false when the element is
// missing or the file cannot be saved.
bool SetXmlNodeText(const std::string& path, const std::string& nodePath, const std::string& text);

// The attribute attrName of the element nodePath, or its text when attrName is empty; "" for a
// missing file, node or attribute and for any parser error.
std::string GetXmlValue(const std::string& path, const std::string& nodePath, const std::string& attrName);
