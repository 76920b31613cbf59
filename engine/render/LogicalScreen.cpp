/*
 * Keeps the logical screen's size in two process-wide floats; setting it notifies nobody, so
 * renderers compare sizes when they draw.
 */
#include "engine/core/Color.h"

namespace engine {
namespace {
float g_logicalScreenWidth = DefaultLogicalScreenWidth;
float g_logicalScreenHeight = DefaultLogicalScreenHeight;
}  // namespace

float LogicalScreenWidth() { return g_logicalScreenWidth; }
float LogicalScreenHeight() { return g_logicalScreenHeight; }

void SetLogicalScreenSize(float width, float height) {
    g_logicalScreenWidth = width;
    g_logicalScreenHeight = height;
}

}  // namespace engine
