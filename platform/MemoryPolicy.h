#pragma once

namespace vrx {

// Keeps memory freed by large row sets for the next read instead of giving
// it back to the system at once: an export reads one large result after
// another, and handing ~50 MB back after each only to fault it in again
// doubled the cost of reading rows. Blocks of up to 32 MB (the vector of a
// large result's rows) come from that kept memory too, instead of being
// mapped afresh for each read and unmapped after it.
void keepFreedMemory();

// Gives the memory kept that way back to the system, once a large piece of
// work is over and what follows reads far less.
void releaseFreedMemory();

}  // namespace vrx
