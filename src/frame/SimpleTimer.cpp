/*
 * Routes Win32 timer ticks to objects: Start records the timer under its window and id, OnTimer
 * looks that pair up, and Stop removes it.
 */
#include "frame/SimpleTimer.h"

#include <map>
#include <utility>

namespace {

// GUI thread only, as the timers are.
std::map<std::pair<HWND, UINT_PTR>, SimpleTimer*>& Table() {
  static std::map<std::pair<HWND, UINT_PTR>, SimpleTimer*> table;
  return table;
}

}  // namespace

SimpleTimer::~SimpleTimer() { Stop(); }

bool SimpleTimer::Start(UINT periodMs) {
  if (!m_hwnd) return false;
  if (!::SetTimer(m_hwnd, m_id, periodMs, &SimpleTimer::OnTimer)) return false;
  // Starting a second object on the same pair takes the entry over from the first.
  Table()[{m_hwnd, m_id}] = this;
  m_running = true;
  return true;
}

void SimpleTimer::Stop() {
  if (!m_running) return;
  m_running = false;
  auto found = Table().find({m_hwnd, m_id});
  // An object whose entry was taken over must not kill its successor's timer.
  if (found != Table().end() && found->second == this) {
    Table().erase(found);
    ::KillTimer(m_hwnd, m_id);
  }
}

void CALLBACK SimpleTimer::OnTimer(HWND hwnd, UINT msg, UINT_PTR id, DWORD time) {
  (void)msg;
  (void)time;
  auto found = Table().find({hwnd, id});
  // KillTimer leaves already posted WM_TIMER messages queued, so a tick can arrive after Stop.
  if (found == Table().end()) return;
  SimpleTimer* timer = found->second;
  if (timer->m_callback) timer->m_callback(timer->m_owner, timer->m_value, timer->m_flag);
}
