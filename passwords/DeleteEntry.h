#pragma once

namespace passwords {

// The keeper's "删除": removes the selected entry from the table and the list.
void deleteEntry();

} // namespace passwords
