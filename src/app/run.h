// Runs the whole application; an error means start-up failed.
#pragma once

#include "core/error.h"

namespace vantrel::app {

Error Run(int& argc, char** argv);

}  // namespace vantrel::app
