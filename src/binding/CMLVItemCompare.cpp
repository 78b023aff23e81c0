/*
 * Hands each comparison to the owner, sharing one lookup cache across the sort.
 */
#include "binding/CMLVItemCompare.h"


HRESULT CMLVItemCompare::Compare(ISuperListItem* a, ISuperListItem* b, ULONGLONG param, BOOL* less) {
  if (!m_pOwner) return S_OK;
  const int answer = m_pOwner->CompareItems(a, b, param, &m_objects);
  if (less) *less = answer;
  return S_OK;
}
