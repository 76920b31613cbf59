#include <gmock/gmock.h>

#include "engine/core/Exceptions.h"
#include "engine/runtime/Runtime.h"
#include "tests/app/pages/PageTestScene.h"
