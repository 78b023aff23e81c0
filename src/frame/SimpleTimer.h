// A window timer that calls back an owner with a value. The timers of all
// windows share one timer procedure and one table, keyed by window and
// timer id, so windows using the same id never run each other's callback.
#pragma once

#include "win/User.h"

class SimpleTimer {
 public:
  using Callback = void (*)(void* owner, int value, int flag);

  SimpleTimer(HWND hwnd, UINT_PTR id, void* owner, int value, Callback callback)
      : m_hwnd(hwnd), m_id(id), m_owner(owner), m_value(value), m_callback(callback) {}
  // Stops the timer.
  ~SimpleTimer();
  SimpleTimer(const SimpleTimer&) = delete;
  SimpleTimer& operator=(const SimpleTimer&) = delete;

  // Starts (or restarts) the timer every `periodMs`; it replaces any timer
  // of the same window and id in the table.
  bool Start(UINT periodMs);
  void Stop();
  bool IsRunning() const { return m_running; }
  int Value() const { return m_value; }

 private:
  static void CALLBACK OnTimer(HWND hwnd, UINT msg, UINT_PTR id, DWORD time);

  HWND m_hwnd;
  UINT_PTR m_id;
  void* m_owner;
  int m_value;
  int m_flag = 0;
  Callback m_callback;
  bool m_running = false;
};
