// Option items: the values of the option keys that script lines carry, and the
// dispatcher that cuts the items out of a line.
#pragma once

#include <QString>

namespace hyd {

struct ScriptRun;

struct OptionValues {
};

}  // namespace hyd
