// Pictures taken straight from the resource store: the bytes are decoded in memory, so no
// temporary file is written in the program folder.
#pragma once

#include <string>

#include "platform/ui/picture.h"

// The resource of that type and id as a picture; an empty picture when it does not exist or
// cannot be decoded, so that the caller keeps the picture its target had.
platform::Picture ResourcePicture(const std::string& resType, int resId);
// The same with the id as decimal text (as the id tables hold it); empty when it is not a number.
platform::Picture ResourcePicture(const std::string& resType, const std::string& resId);

// Gives the target (a picture or a control's Picture) the resource picture when there is one;
// otherwise the target keeps what it had. True when the picture was given.
template <class Target, class Id>
bool LoadResourcePicture(Target& target, const std::string& resType, const Id& resId) {
  platform::Picture p = ResourcePicture(resType, resId);
  if (!p) return false;
  target = p;
  return true;
}
