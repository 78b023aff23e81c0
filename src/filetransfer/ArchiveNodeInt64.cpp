#include "filetransfer/ArchiveNodeInt64.h"

HRESULT ArchiveNodeInt64(XParamNodeWriter& writer, const LONGLONG* value) {
  if (value == nullptr) return E_POINTER;
  return writer.SetInt64(*value);
}
