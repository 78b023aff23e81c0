/*
 * Runs each fuzzer input through the shared checks with DecodeGif.
 */
#include "FuzzDecode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return qz::fuzz::Run(data, size, &qz::image::DecodeGif);
}
