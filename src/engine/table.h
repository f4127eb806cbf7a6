// The table object: its geometry (pocket centres and cushion polygon copies).
#pragma once

#include "engine/table_geometry.h"

class Cls_Table : public TableGeometry {};
