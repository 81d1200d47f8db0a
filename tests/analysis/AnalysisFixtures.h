#pragma once
// Small frames built in memory for the analysis tests.
#include "support/FrameBuilder.h"
