#pragma once

namespace vrx {

// Keeps memory freed by large row sets for the next read instead of giving
// it back to the system at once: an export reads one large result after
// another, and handing ~50 MB back after each only to fault it in again
// doubled the cost of reading rows.
void keepFreedMemory();

}  // namespace vrx
