// The list box: rows, selection and the first row shown.
#include <algorithm>

#include "platform/ui/controls.h"

namespace platform {

// Keeps the rows and holds the selection and first shown row in step with them. Edits to the rows
// adjust both indexes through SetQuietly, while a change reported to OnPropertyChanged is clamped
// first. A reported ListIndex is then scrolled into view before Click runs.
ListBox::ListBox(Control* parent) : Control(ControlKind::ListBox, parent) {}

void ListBox::AddItem(const std::string& item, int index) {
  if (index < 0 || index > ListCount()) {
    items_.push_back(item);
  } else {
    items_.insert(items_.begin() + index, item);
    // Keeps the same row selected: with row 2 selected, an insert at 1 makes it 3.
    if (ListIndex >= index) ListIndex.SetQuietly(ListIndex + 1);
  }
  MarkDirty();
}

void ListBox::RemoveItem(int index) {
  if (index < 0 || index >= ListCount()) return;
  items_.erase(items_.begin() + index);
  if (ListIndex == index) {
    ListIndex.SetQuietly(-1);
  } else if (ListIndex > index) {
    ListIndex.SetQuietly(ListIndex - 1);
  }
  TopIndex.SetQuietly(std::clamp(TopIndex.get(), 0, std::max(0, ListCount() - 1)));
  MarkDirty();
}

void ListBox::Clear() {
  items_.clear();
  ListIndex.SetQuietly(-1);
  TopIndex.SetQuietly(0);
  MarkDirty();
}

std::string ListBox::List(int index) const {
  return index >= 0 && index < ListCount() ? items_[static_cast<std::size_t>(index)] : std::string();
}

int ListBox::VisibleRows() const {
  const int line = std::max(1, LineHeight(CurrentFont()));
  return std::max(1, DrawnRect().h / line);
}

void ListBox::OnPropertyChanged(const void* property) {
  Control::OnPropertyChanged(property);
  if (property == &TopIndex) {
    TopIndex.SetQuietly(std::clamp(TopIndex.get(), 0, std::max(0, ListCount() - 1)));
  } else if (property == &ListIndex) {
    // In an empty list both bounds are -1, so nothing is selected.
    ListIndex.SetQuietly(std::clamp(ListIndex.get(), -1, ListCount() - 1));
    // Keep the selected row in view.
    if (ListIndex >= 0 && ListIndex < TopIndex) TopIndex.SetQuietly(ListIndex);
    // With 5 visible rows from 0, selecting row 12 sets TopIndex to 8, showing 8 to 12.
    if (ListIndex >= 0 && ListIndex >= TopIndex + VisibleRows()) TopIndex.SetQuietly(ListIndex - VisibleRows() + 1);
    if (Click) {
      // The copy keeps the function alive if the handler replaces Click or destroys the list.
      auto handler = Click;
      handler();
    }
  }
}

}  // namespace platform
