// Running a host command whose parameter is a bag: a missing bag answers
// "no parameter", and a COM error the command raises becomes its result.
#pragma once

#include "ui/XParam.h"
#include "win/ComError.h"

template <class Run>
HRESULT RunBagCommand(IXParam* bag, Run run) {
  if (!bag) return static_cast<HRESULT>(0x80030057);
  try {
    return run(bag);
  } catch (const _com_error& e) {
    return e.Error();
  }
}
