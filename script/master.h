// Master loop state: a result set whose rows repeat a block of recorded lines.
#pragma once

namespace hyd {

struct MasterState {
};

}  // namespace hyd
