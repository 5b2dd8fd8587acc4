// Precompiled for the test programs without windows.
#pragma once

#include "pch_core.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
