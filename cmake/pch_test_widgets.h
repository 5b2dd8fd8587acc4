// Precompiled for the test programs with windows.
#pragma once

#include "pch_widgets.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
