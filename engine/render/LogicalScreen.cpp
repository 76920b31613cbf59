#include "engine/core/Color.h"

namespace engine {
namespace {
float g_logicalScreenHeight = DefaultLogicalScreenHeight;
}

float LogicalScreenHeight() { return g_logicalScreenHeight; }

void SetLogicalScreenHeight(float height) { g_logicalScreenHeight = height; }

}  // namespace engine
