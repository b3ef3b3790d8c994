#pragma once

namespace passwords {

// The keeper's "添加": the first click shows the entry row, the next ones
// store the entry typed there.
void onAddButton();
void checkAndAddEntry();
void addEntry();

} // namespace passwords
