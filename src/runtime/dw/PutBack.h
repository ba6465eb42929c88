#pragma once
// Typing declined: a store's rows put back as they were read, without reading them again.

namespace vq::dw {

class DataStore;

// Deleted rows come back, changed items take their original values, and rows typed into as new go;
// a store whose only row was new gets a fresh one, to be typed into again. The rows then count as
// read. 1, or -1 where a row would not go back.
int putBackAsStored(DataStore &store);

} // namespace vq::dw
