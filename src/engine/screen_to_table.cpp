// Screen-to-table conversion: a linear mapping per layout, rounded once per component.
#include "engine/screen_to_table.h"

Vec3 ScreenToTable(Single x, Single y, float scaleX) {
  if (scaleX >= 1.0f) return {x * 800.0 / 1024.0 - 400.0, 218.0 - y * 436.0 / 558.0, 0.0};
  return {x - 400.0, 218.0 - y, 0.0};
}

Vec2 TableToScreen(const Vec3& p, float scaleX) {
  if (scaleX >= 1.0f) return {(p.x + 400.0) * 1024.0 / 800.0, (218.0 - p.y) * 558.0 / 436.0};
  return {p.x + 400.0, 218.0 - p.y};
}
