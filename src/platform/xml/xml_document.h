// The XML document subset: load, save, document element, select a single node, create, append
// and insert elements, attributes and node text.
//
// A document whose declaration names the encoding "gb2312" (or "gbk") is written and read in
// that code page; its text is UTF-8 inside the program like every other string.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

namespace platform {

class XmlDocument;

// A handle to an element of a document; a null handle stands for "no such node". Handles stay
// valid while their document lives and the element is not removed.
class XmlElement {
 public:
  XmlElement() = default;

  bool IsNull() const { return node_ == nullptr; }
  explicit operator bool() const { return !IsNull(); }

  std::string Name() const;
  // The concatenated text of the element's text children.
  std::string Text() const;
  // Replaces the element's children by one text node (none for an empty text).
  void SetText(std::string_view text);

  bool HasAttribute(std::string_view name) const;
  std::string GetAttribute(std::string_view name) const;
  // Sets an attribute, adding it after the existing ones when it is new.
  void SetAttribute(std::string_view name, std::string_view value);

  // The first element that the XPath expression selects relative to this element.
  XmlElement SelectSingleNode(std::string_view xpath) const;

  // Appends a newly created element (XmlDocument::CreateElement) as the last child; returns
  // the element's handle in its new place.
  XmlElement AppendChild(const XmlElement& child);
  // Inserts a newly created or existing child element before `reference` (a child of this
  // element); with a null reference it appends. Returns the handle in its new place.
  XmlElement InsertBefore(const XmlElement& child, const XmlElement& reference);

 private:
  friend class XmlDocument;
  XmlElement(XmlDocument* document, void* node) : document_(document), node_(node) {}
  pugi::xml_node Node() const;

  XmlDocument* document_ = nullptr;
  void* node_ = nullptr;  // pugi::xml_node_struct*
};

class XmlDocument {
 public:
  XmlDocument();
  ~XmlDocument();
  XmlDocument(const XmlDocument&) = delete;
  XmlDocument& operator=(const XmlDocument&) = delete;

  // Replaces the content by the file's; false (with the reason in *error) when the file cannot
  // be read or parsed, in which case the document is left empty.
  bool Load(const std::string& path, std::string* error = nullptr);
  // Replaces the content by the parsed text.
  bool LoadXml(std::string_view text, std::string* error = nullptr);
  // Writes the document in place of the file through a temporary file beside it, so a save that
  // fails part way leaves the old file as it was; false with the reason when it cannot.
  bool Save(const std::string& path, std::string* error = nullptr) const;
  // The document serialised as UTF-8 text.
  std::string ToString() const;

  // The root element, or a null handle for an empty document.
  XmlElement DocumentElement();
  // A new element that belongs to no parent yet; AppendChild or InsertBefore place it.
  XmlElement CreateElement(std::string_view name);

 private:
  friend class XmlElement;
  std::unique_ptr<pugi::xml_document> doc_;
  std::unique_ptr<pugi::xml_document> unplaced_;  // holds created elements until they are placed
};

}  // namespace platform
