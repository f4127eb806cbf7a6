// XML documents over pugixml, with the GB2312 file encoding done by the GBK codec.
#include "platform/xml/xml_document.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <regex>
#include <sstream>

#include "platform/os/file_replace.h"
#include "platform/text/gbk.h"

namespace platform {
namespace {

// The declaration must be asked for, as pugixml's default flags drop it: Save finds the file
// encoding in the serialised declaration, so without it a GB2312 document would be written as
// UTF-8.
constexpr unsigned kParseFlags = pugi::parse_default | pugi::parse_declaration;

std::string Lower(std::string s) {
  // The parameter is an unsigned char because tolower is undefined for negative values, which
  // bytes above 0x7F can be as plain char.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

bool IsChineseCodePage(const std::string& encoding) {
  const std::string e = Lower(encoding);
  return e == "gb2312" || e == "gbk" || e == "cp936" || e == "gb18030";
}

// The encoding named by an XML declaration at the start of text, or "".
std::string DeclaredEncoding(std::string_view text) {
  // Only the first 256 bytes are searched, which keeps the regex off the body of a large document.
  const std::string head(text.substr(0, std::min<std::size_t>(text.size(), 256)));
  static const std::regex pattern(R"(^\s*<\?xml[^>]*?encoding\s*=\s*["']([^"']+)["'])");
  std::smatch m;
  if (std::regex_search(head, m, pattern)) return m[1].str();
  return "";
}

pugi::xml_node AsNode(void* p) { return pugi::xml_node(static_cast<pugi::xml_node_struct*>(p)); }

}  // namespace

pugi::xml_node XmlElement::Node() const { return AsNode(node_); }

std::string XmlElement::Name() const { return IsNull() ? "" : Node().name(); }

std::string XmlElement::Text() const {
  if (IsNull()) return "";
  std::string text;
  for (pugi::xml_node child : Node().children()) {
    // Only direct children count: `<a>x<b>y</b>z</a>` gives "xz".
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
  }
  return text;
}

void XmlElement::SetText(std::string_view text) {
  if (IsNull()) return;
  // Child elements go too, so handles to them must not be used afterwards.
  pugi::xml_node node = Node();
  while (node.first_child()) node.remove_child(node.first_child());
  if (!text.empty()) node.append_child(pugi::node_pcdata).set_value(std::string(text).c_str());
}

bool XmlElement::HasAttribute(std::string_view name) const {
  return !IsNull() && Node().attribute(std::string(name).c_str());
}

std::string XmlElement::GetAttribute(std::string_view name) const {
  if (IsNull()) return "";
  // A missing attribute reads as "", the same as an empty one; HasAttribute tells them apart.
  return Node().attribute(std::string(name).c_str()).value();
}

void XmlElement::SetAttribute(std::string_view name, std::string_view value) {
  if (IsNull()) return;
  const std::string key(name);
  pugi::xml_attribute attr = Node().attribute(key.c_str());
  if (!attr) attr = Node().append_attribute(key.c_str());
  attr.set_value(std::string(value).c_str());
}

XmlElement XmlElement::SelectSingleNode(std::string_view xpath) const {
  if (IsNull()) return {};
  // A malformed expression throws in pugixml and ends as a null handle, as does a match that is an
  // attribute or a text node.
  try {
    pugi::xpath_node found = Node().select_node(std::string(xpath).c_str());
    if (found.node() && found.node().type() == pugi::node_element) {
      return XmlElement(document_, found.node().internal_object());
    }
  } catch (const pugi::xpath_exception&) {
  }
  return {};
}

XmlElement XmlElement::AppendChild(const XmlElement& child) { return InsertBefore(child, XmlElement()); }

XmlElement XmlElement::InsertBefore(const XmlElement& child, const XmlElement& reference) {
  if (IsNull() || child.IsNull()) return {};
  pugi::xml_node parent = Node();
  pugi::xml_node source = child.Node();
  pugi::xml_node ref = reference.IsNull() ? pugi::xml_node() : reference.Node();
  // A reference under another parent is refused before anything is moved.
  if (ref && ref.parent() != parent) return {};
  pugi::xml_node placed;
  // Within one tree the node itself moves and old handles to it stay good. Across trees it is
  // copied and the source removed, so the caller must go on with the returned handle.
  if (source.root() == parent.root()) {
    placed = ref ? parent.insert_move_before(source, ref) : parent.append_move(source);
  } else {
    // A created element lives in the holding document until it is placed: copy it over.
    placed = ref ? parent.insert_copy_before(source, ref) : parent.append_copy(source);
    // Removed only after the copy succeeded, so a refused placement leaves the created element
    // usable.
    if (placed) source.parent().remove_child(source);
  }
  return placed ? XmlElement(document_, placed.internal_object()) : XmlElement();
}

XmlDocument::XmlDocument()
    : doc_(std::make_unique<pugi::xml_document>()), unplaced_(std::make_unique<pugi::xml_document>()) {}

// Defined here because pugi::xml_document is an incomplete type in the header, and unique_ptr
// needs it complete to delete it.
XmlDocument::~XmlDocument() = default;

bool XmlDocument::Load(const std::string& path, std::string* error) {
  doc_->reset();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open " + path;
    return false;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  std::string text = bytes.str();
  // Decoding comes before parsing because LoadXml takes UTF-8 only. The declaration still names
  // the code page, which is how Save knows to encode again.
  if (IsChineseCodePage(DeclaredEncoding(text))) text = DecodeGbk(text);
  return LoadXml(text, error);
}

bool XmlDocument::LoadXml(std::string_view text, std::string* error) {
  // Handles into the old content die here; created elements not yet placed live in the other
  // document and survive.
  doc_->reset();
  pugi::xml_parse_result result =
      doc_->load_buffer(text.data(), text.size(), kParseFlags, pugi::encoding_utf8);
  if (!result) {
    if (error) *error = std::string("XML parse error: ") + result.description();
    // pugixml can keep the part parsed before the error, so it is dropped.
    doc_->reset();
    return false;
  }
  return true;
}

std::string XmlDocument::ToString() const {
  std::ostringstream out;
  doc_->save(out, "\t", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

bool XmlDocument::Save(const std::string& path, std::string* error) const {
  std::string text = ToString();
  if (IsChineseCodePage(DeclaredEncoding(text))) text = EncodeGbk(text);
  return ReplaceFileContents(path, text, error);
}

XmlElement XmlDocument::DocumentElement() {
  pugi::xml_node root = doc_->document_element();
  return root ? XmlElement(this, root.internal_object()) : XmlElement();
}

XmlElement XmlDocument::CreateElement(std::string_view name) {
  // Unplaced elements are siblings in the holding document, which keeps them out of ToString and
  // Save.
  pugi::xml_node node = unplaced_->append_child(std::string(name).c_str());
  return node ? XmlElement(this, node.internal_object()) : XmlElement();
}

}  // namespace platform
