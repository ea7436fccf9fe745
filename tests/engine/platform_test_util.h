// Small helpers shared by the platform tests: a temporary folder that removes itself.
#pragma once

#include "tests/support/TempDir.h"

namespace platform_test {

using test_support::slurp;
using test_support::TempDir;

}  // namespace platform_test
